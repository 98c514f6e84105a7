// The calculator's real start-up, from process start to the notice window
// on screen, then out: the program's main with a quit on the first paint.
#include "first_paint.h"
#include "main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/rollover.png")));

    ratedata::Module1 module;
    ui::SystemDesktop desktop;
    ui::MainWindow form1(
        module, desktop,
        {QCoreApplication::applicationDirPath(), QStringLiteral("help/index.html")});
    if (!form1.load())
        return 1;
    return QApplication::exec();
}
