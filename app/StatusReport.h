#pragma once

#include <QString>

#include <functional>
#include <string>

namespace fenmap {

class RomImage;

// How a command tells the user what it did: one line for the main window's
// status bar. The commands that know their outcome (the File menu's saves and
// exports, the Edit menu's undo and redo) each hold one; one without a sink
// reports nowhere, so those commands also work without a window showing it.
class StatusReport {
  public:
    using Sink = std::function<void(const QString& text)>;

    StatusReport() = default;
    explicit StatusReport(Sink sink);

    // The whole image was written to its path: "Saved PATH (N bytes)".
    void Saved(const RomImage& image) const;
    // "Exported PATH", after the current Room's picture was written there.
    void Exported(const std::string& path) const;
    // "Imported PATH", after a file was read into the image in memory.
    void Imported(const std::string& path) const;
    // "Patch written to PATH".
    void PatchWritten(const std::string& path) const;
    // "Undid NAME" / "Redid NAME" for the undo step name, as the Edit menu
    // names it; a step without a name is not reported.
    void Undid(const std::string& name) const;
    void Redid(const std::string& name) const;

  private:
    void Show(const QString& text) const;
    void ShowStep(const char* done, const std::string& name) const;

    Sink sink_;
};

}  // namespace fenmap
