#pragma once
// Unix programs from a test under Wine (zbarimg, import, xdotool): Wine starts
// them, but hands back no process handle, so the result travels through files.
#include <chrono>
#include <optional>
#include <string>

namespace testsupport {

// The Unix path of a Windows path (Wine's own mapping); empty when none.
std::string UnixPath(const std::u16string& windowsPath);

// Runs `command` with /bin/sh; its standard output, or nullopt when it failed
// or did not end in time.
std::optional<std::string> RunUnix(const std::string& command,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The text of the one QR code in an image file, byte for byte (zbarimg --raw);
// nullopt when none was found.
std::optional<std::string> DecodeQRImage(const std::u16string& windowsPath);

}  // namespace testsupport
