// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's values and calculations that the presenters word, by their
// names in this layer.
#pragma once

#include "calc/book.h"
#include "calc/book_file.h"
#include "calc/comparison.h"
#include "calc/rate_history.h"
#include "calc/terms.h"
#include "ratedata/date.h"

namespace present {

using calc::BookDay;
using calc::BookDeposit;
using calc::BookRow;
using calc::BookVerdict;
using calc::Comparison;
using calc::Deposit;
using calc::FileProblem;
using calc::kTerms;
using calc::NewRate;
using calc::NewRates;
using calc::Offer;
using calc::OfferKind;
using calc::RateChange;
using calc::RateHistory;
using calc::RateNotANumber;
using calc::Term;
using calc::Verdict;
using ratedata::Date;

} // namespace present
