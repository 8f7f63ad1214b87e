#pragma once
// The files pagerctl reads and writes: the 502-byte .psg and the .yaml
// text form, told apart by their ending.

#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <ostream>
#include <string>

namespace pager::ctl {

enum class FileKind { Psg, Yaml, Other };

FileKind KindOf(const std::string& path);

// A text file the user named: a regular file of at most 1 MiB, refused at
// once otherwise (a FIFO, a device, a folder).
Outcome<std::string> ReadText(const std::string& path);

// A .psg or a .yaml file as an image.
Outcome<ConfigImage> LoadImage(const std::string& path);

// Written as settings files are: whole or not at all, keeping the replaced
// file's owner and mode.
Outcome<void> WriteText(const std::string& path, const std::string& text);

// Why path cannot be written, found before anything is sent: its folder
// is missing or closed to this user. Empty when it looks writable.
std::string OutputProblem(const std::string& path);

// The image of path as it is to go to pagers: loaded, and refused unless
// acceptSuspect when it fails the check the window applies to a pager's
// answer (line noise kept in a file rather than settings).
Outcome<ConfigImage> LoadImageToSend(const std::string& path, bool acceptSuspect);

// The image into a .psg or .yaml file, or the text form onto out.
Outcome<void> SaveImage(const std::string& path, const ConfigImage& image, std::ostream& out);

} // namespace pager::ctl
