// The deposit-rollover calculator: loads the main window, whose start-up
// sequence shows the notice and reads intr.txt from the program's folder.
#include "main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/rollover.png")));

    ratedata::Module1 module;
    ui::SystemDesktop desktop;
    ui::MainWindow form1(
        module, desktop,
        {QCoreApplication::applicationDirPath(), QStringLiteral(ROLLOVER_HELP_ADDRESS)});
    if (!form1.load())
        return 0;
    return QApplication::exec();
}
