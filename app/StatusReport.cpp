/*
 * Turns a command's outcome into one line of text and hands it to the sink. Every report ends in
 * Show, which alone calls the sink; undo and redo pass through ShowStep first, which drops a step
 * without a name. The sink is the only state.
 */
#include "app/StatusReport.h"

#include <utility>

#include "core/RomImage.h"
#include "core/WindowToolsQt.h"

namespace fenmap {

StatusReport::StatusReport(Sink sink) : sink_(std::move(sink)) {}

void StatusReport::Show(const QString& text) const {
    // Calling an empty std::function throws std::bad_function_call, so a default-constructed
    // report returns here without a word.
    if (sink_) {
        sink_(text);
    }
}

void StatusReport::Saved(const RomImage& image) const {
    Show(QStringLiteral("Saved %1 (%2 bytes)")
             .arg(WindowTools::TextFromBytes(image.path))
             .arg(static_cast<qulonglong>(image.bytes.size())));
}

void StatusReport::Exported(const std::string& path) const {
    Show(QStringLiteral("Exported ") + WindowTools::TextFromBytes(path));
}

void StatusReport::Imported(const std::string& path) const {
    Show(QStringLiteral("Imported ") + WindowTools::TextFromBytes(path));
}

void StatusReport::PatchWritten(const std::string& path) const {
    Show(QStringLiteral("Patch written to ") + WindowTools::TextFromBytes(path));
}

void StatusReport::ShowStep(const char* done, const std::string& name) const {
    if (!name.empty()) {
        Show(QString::fromLatin1(done) + QLatin1Char(' ') + WindowTools::TextFromBytes(name));
    }
}

void StatusReport::Undid(const std::string& name) const {
    ShowStep("Undid", name);
}

void StatusReport::Redid(const std::string& name) const {
    ShowStep("Redid", name);
}

}  // namespace fenmap
