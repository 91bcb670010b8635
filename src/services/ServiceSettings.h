#pragma once
// The store and advertising settings: client id and token, ad application id, product name and
// the four slot ids, read from one settings file in the resources folder and checked for their
// forms before any SDK sees them. The values are secrets of the build: nothing here or in its
// callers writes them to a log line, a dump or the error box; a problem names the setting only.

#include <optional>
#include <string>
#include <string_view>

namespace sg {

class Resources;

struct ServiceSettings {
  /// The settings file, found through the resources like the level files.
  static constexpr std::string_view kPath = "services";

  std::string storeClientId;     // 18 lower-case letters and digits
  std::string storeClientToken;  // 40 letters and digits
  std::string adAppId;           // 7 decimal digits
  std::string productName;       // a short Chinese title
  std::string openSlotId;        // 9 decimal digits each
  std::string bannerSlotId;
  std::string interSlotId;
  std::string rewardSlotId;

  /// The settings in `text`, or nothing with `error` set to one line naming what is wrong.
  static std::optional<ServiceSettings> Parse(std::string_view text, std::string& error);
  /// Reads the settings file; a missing file is an error too.
  static std::optional<ServiceSettings> Load(const Resources& resources, std::string& error);
  /// Load, with a problem written as one error line that says the services are off.
  static std::optional<ServiceSettings> LoadChecked(const Resources& resources);
};

}  // namespace sg
