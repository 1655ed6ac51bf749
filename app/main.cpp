#include <QApplication>

#include <memory>

#include "app/EditorApp.h"
#include "core/QtDialogs.h"

// The editor takes no arguments of its own: it reads module.cfg from the
// working directory and asks for the image.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fenmap"));
    fenmap::QtDialogs dialogs;
    auto editor = std::make_unique<fenmap::EditorApp>(dialogs);
    return editor->Run();
}
