#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Widget tests share one QApplication on the offscreen platform, so that no
// display is needed. Its screen is a desktop's (1920 x 1200) unless the
// environment names another platform or configuration, and the settings the
// editor keeps between runs go to a folder of this run, never to the user's.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / ("fenmap-widget-tests-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "config");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::strcmp(platform, "offscreen") == 0) {
        const fs::path screens = scratch / "screens.json";
        std::ofstream(screens) << "{\"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, "
                                  "\"width\": 1920, \"height\": 1200, \"logicalDpi\": 96}]}\n";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    }
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((scratch / "config").string()));

    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return result;
}
