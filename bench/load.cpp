// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading side by side: the real loader on generated GBK rate files of 1 000,
// 8 000 and 32 767 tables, against iconv -f GBK -t UTF-8 of the same file.
// Both run as processes that read the file and exit, alternately; the loader
// alone is also timed inside one process, to show that its cost grows
// linearly. Prints rows (bench/row.h).
#include "bench/process_timer.h"
#include "bench/row.h"
#include "ratedata/rate_grid.h"
#include "store/gbk.h"
#include "store/rate_file.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray generate(int tables)
{
    QString text = QStringLiteral("历年人民币存款基准利率\r\n");
    const QDate first(1920, 1, 1);
    for (int i = 0; i < tables; ++i) {
        text += QStringLiteral("人民币存款利率表") + first.addDays(i).toString(Qt::ISODate) +
                QStringLiteral("\r\n0.72\r\n1.71\r\n2.07\r\n2.25\r\n2.70\r\n3.24\r\n3.60\r\n\r\n");
    }
    return store::encodeGbk(text);
}

// One load inside this process, in milliseconds.
double loadOnce(const QString &path, int expected)
{
    QElapsedTimer timer;
    timer.start();
    const auto grid = store::loadRateFile(path).grid;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (grid.n1() != expected) {
        std::fprintf(stderr, "loaded %d tables, not %d\n", int(grid.n1()), expected);
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    // As a child: load the file and exit.
    if (argc == 3 && std::string(argv[1]) == "--load") {
        const auto grid = store::loadRateFile(QString::fromLocal8Bit(argv[2])).grid;
        return grid.n1() > 0 ? 0 : 1;
    }
    // Writes a generated file, for measuring elsewhere.
    if (argc == 4 && std::string(argv[1]) == "--write") {
        QFile file(QString::fromLocal8Bit(argv[2]));
        return file.open(QIODevice::WriteOnly) && file.write(generate(std::atoi(argv[3]))) > 0 ? 0
                                                                                               : 1;
    }

    QTemporaryDir dir;
    const int runs = 11;
    struct Row
    {
        int tables;
        double megabytes, inProcess, process, iconv;
    };
    std::vector<Row> rows;
    for (const int tables : {1000, 8000, 32767}) {
        const QString path = dir.filePath(QStringLiteral("intr-%1.txt").arg(tables));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(generate(tables)) < 0)
            return 1;
        file.close();

        std::vector<double> ours, iconv, loads;
        for (int i = 0; i < runs; ++i) {
            const ProcessRun a = runProcess({argv[0], "--load", path.toStdString()});
            const ProcessRun b =
                runProcess({"iconv", "-f", "GBK", "-t", "UTF-8", path.toStdString()});
            if (a.status != 0 || b.status != 0) {
                std::fprintf(stderr, "a load failed\n");
                return 1;
            }
            ours.push_back(a.milliseconds);
            iconv.push_back(b.milliseconds);
            loads.push_back(loadOnce(path, tables));
        }
        const double o = median(ours), r = median(iconv), l = median(loads);
        rows.push_back({tables, double(QFileInfo(path).size()) / 1e6, l, o, r});
    }
    // The loader as the program calls it, against the iconv command.
    for (const Row &row : rows) {
        const std::string id = "load-" + std::to_string(row.tables);
        char measure[160];
        std::snprintf(measure, sizeof measure,
                      "load %d tables (%.1f MB, %.3f µs a table), median of %d", row.tables,
                      row.megabytes, row.inProcess * 1000 / row.tables, runs);
        printRow(id.c_str(), measure, row.inProcess, row.iconv, "iconv", "ms");
    }
    // Both as processes that start, read the file and end.
    for (const Row &row : rows) {
        const std::string id = "load-process-" + std::to_string(row.tables);
        char measure[160];
        std::snprintf(measure, sizeof measure, "load %d tables, as a process, median of %d",
                      row.tables, runs);
        printRow(id.c_str(), measure, row.process, row.iconv, "iconv", "ms");
    }
    return 0;
}
