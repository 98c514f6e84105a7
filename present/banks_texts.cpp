// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines by bank worded.
#include "present/banks_texts.h"

#include "present/book_texts.h"
#include "ratedata/text.h"

namespace present {

namespace {

// The bank as its line names it: the field's text, in quotes where blanks
// begin or end it, so that "某农商行 " is told from "某农商行" on sight.
std::string bankName(const std::string &bank)
{
    if (bank.empty())
        return texts::kNoBank;
    // The trimmed text serves to measure and is not shown: the name goes out with its blanks, so
    // two spellings of a bank that differ by a blank stay two lines that can be told apart.
    if (ratedata::trimSpaces(bank).size() != bank.size())
        return "“" + bank + "”";
    return bank;
}

} // namespace

std::vector<std::string> bankHeaders()
{
    return {std::string("银行"), std::string("本金"), std::string("到期利息"), std::string("合计"),
            std::string("存款保险")};
}

std::vector<std::string> bankLineTexts(const calc::BankLine &line)
{
    // A column not filled below stays an empty text, which is how a bank within the limit shows no
    // mark.
    std::vector<std::string> texts(kBankColumns);
    texts[kBankLineBankColumn] = bankName(line.bank);
    texts[kBankLinePrincipalColumn] = moneyText(line.principal);
    texts[kBankLineInterestColumn] = moneyText(line.interest);
    // This appends to the sum set just above, so the order of the two steps matters.
    if (line.unknownInterest > 0)
        texts[kBankLineInterestColumn] +=
            ratedata::arg("（另有%1笔算不出）", {std::to_string(line.unknownInterest)});
    texts[kBankLineTotalColumn] = moneyText(line.total);
    if (line.aboveLimit)
        texts[kBankLineMarkColumn] = texts::kAboveInsuranceLimit;
    return texts;
}

std::vector<std::vector<std::string>> bankLinesTexts(const std::vector<calc::BankLine> &lines)
{
    std::vector<std::vector<std::string>> texts;
    texts.reserve(lines.size());
    for (const calc::BankLine &line : lines)
        texts.push_back(bankLineTexts(line));
    return texts;
}

void markRowAboveLimit(std::vector<std::string> &rowTexts, bool aboveLimit)
{
    // The mark begins with a comma and needs words before it, so a row with an empty kBestColumn
    // gets none even when the flag is set. The checked at() comes first, and throws for a row with
    // too few columns.
    if (aboveLimit && !rowTexts.at(kBestColumn).empty())
        rowTexts[kBestColumn] += texts::kRollOverAboveLimit;
}

std::string markedBestChoice(const NewRates &newRates, const BookDeposit &deposit,
                             const BookRow &row, bool aboveLimit)
{
    std::string text = bestChoiceText(newRates, deposit, row);
    if (aboveLimit && !text.empty())
        text += texts::kRollOverAboveLimit;
    return text;
}

void markOfferAboveLimit(std::vector<std::string> &offerTexts, bool aboveLimit)
{
    if (!aboveLimit)
        return;
    std::string &state = offerTexts.at(kOfferStateColumn);
    // The comma goes in only after a state already there, such as that of an expired offer; an
    // empty state takes the mark alone.
    state += state.empty() ? texts::kOfferAboveLimit : "，" + texts::kOfferAboveLimit;
}

} // namespace present
