// Fuzzes the rate-file loader with arbitrary bytes, then runs every
// calculation over the grid it loaded. Any crash, sanitizer report or box
// showing what no step computed is a finding.
#include "exercise.h"
#include "rate_grid.h"

#include <QDate>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace {

// GBK decoded as one call to the decoder, the way the loader's faster
// decoding must decode it.
QString decodedAtOnce(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArray(bytes.data(), bytes.size()) + '\n');
    text.chop(1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (ratedata::decodeGbk(bytes) != decodedAtOnce(bytes)) {
        std::fprintf(stderr, "GBK decoded unlike one call to the decoder\n");
        std::abort();
    }
    const auto grid = ratedata::RateGrid::fromBytes(bytes);
    const QStringList problems = fixtures::exerciseGrid(grid, QDate(2026, 12, 22));
    if (!problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join(u'\n')));
        std::abort();
    }
    return 0;
}
