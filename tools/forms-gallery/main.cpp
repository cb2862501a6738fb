// forms-gallery: the form bases and numeric edits, to try them by hand.
// With --screenshot FILE it saves a picture of the window and exits.

#include <QTimer>

#include <iostream>
#include <string>

#include "Gallery.h"
#include "forms/C_Form5.h"
#include "platform/ui/Application.h"

namespace {

// Goes to standard output for --help, and to standard error after the error line when an argument
// is bad.
constexpr const char* kUsage =
    "usage: forms-gallery [--screenshot FILE.png]\n"
    "Shows the consultation form base with numeric edits, a text field and a memo.\n"
    "  --screenshot FILE.png  save a picture of the window and exit\n"
    "  --help                 this text\n";

}  // namespace

int main(int argc, char** argv) {
    QString screenshot;
    // Arguments are read before the application object exists, so --help and usage errors return
    // without creating it. When --screenshot is given several times, the last file wins.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (argument != "--screenshot" || i + 1 >= argc) {
            std::cerr << "forms-gallery: "
                      << (argument == "--screenshot" ? "--screenshot needs a value"
                                                     : "unknown option " + argument)
                      << '\n'
                      << kUsage;
            // Usage errors exit with 2, which keeps them apart from the 1 of a failed save.
            return 2;
        }
        screenshot = QString::fromLocal8Bit(argv[++i]);
    }
    ui::Application application(argc, argv);

    TF_Consult_Form5 form;
    fillGallery(form);
    form.show();

    // A --screenshot with an empty value leaves this empty, so the program falls through to the
    // interactive run.
    if (!screenshot.isEmpty()) {
        // Runs 300 ms after show, inside the exec started below. exit(1) makes that exec return 1,
        // and quit makes it return 0.
        QTimer::singleShot(300, [&] {
            if (!form.grab().save(screenshot)) {
                std::cerr << "forms-gallery: cannot write " << screenshot.toStdString() << '\n';
                application.exit(1);
                return;
            }
            application.quit();
        });
        return QApplication::exec();
    }
    form.exec();
    return 0;
}
