// Any value another program leaves in the player's store file, under any of the record's keys and
// in any of SQLite's storage classes, is read without a crash; it never wipes the rest of the
// record unless it is a level that reads as below 1 (the first start's own rule).
//
// Input: byte 0 picks the key, byte 1 the storage class (integer, real, text, blob, null), the
// rest is the value (8 bytes little-endian for the numbers).
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SqlitePrefs.h"
#include "platform/headless/HeadlessHost.h"
#include "progress/GameConfig.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::array<const char*, 8> kKeys = {"tap_gamelevel", "tap_levelGold", "tap_levelHP",   "tap_levelHPTime",
                                              "tap_storedTimeKey", "tap_WuXianHP", "tap_pendingGold", "tap_ADGoldDay"};

const std::string& StoreFile() {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("slidegate_prefs_fuzz_" + std::to_string(getpid()) + ".db")).string();
  return file;
}

// The record of a returning player, with `key` set to the fuzzed value.
bool WriteRecord(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove(StoreFile());
  { sg::OpenSqlitePrefs(StoreFile())->SetAll({{"tap_gamelevel", 7}, {"tap_levelGold", 320}, {"tap_levelHP", 5},
                                              {"tap_ItemDOne", 2}}); }
  sqlite3* db = nullptr;
  if (sqlite3_open(StoreFile().c_str(), &db) != SQLITE_OK) return false;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, kKeys[data[0] % kKeys.size()], -1, SQLITE_STATIC);
  const std::uint8_t* value = data + 2;
  const std::size_t length = size - 2;
  std::uint64_t bits = 0;
  std::memcpy(&bits, value, std::min<std::size_t>(length, 8));
  switch (data[1] % 5) {
    case 0: sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(bits)); break;
    case 1: {
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(s, 2, d);
      break;
    }
    case 2: sqlite3_bind_text(s, 2, reinterpret_cast<const char*>(value), static_cast<int>(length), SQLITE_TRANSIENT); break;
    case 3: sqlite3_bind_blob(s, 2, value, static_cast<int>(length), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(s, 2); break;
  }
  const bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 4096) return 0;
  sg::Log::SetEcho(false);
  if (!WriteRecord(data, size)) return 0;
  const std::string key = kKeys[data[0] % kKeys.size()];
  sg::HeadlessHost host;
  host.GetScene().Services().SetPrefs(sg::OpenSqlitePrefs(StoreFile()));
  sg::Prefs& store = host.GetScene().Services().GetPrefs();
  const std::optional<int> level = store.FindInt("tap_gamelevel");
  const bool firstStart = key == "tap_gamelevel" && (!store.HasKey(key) || (level && *level < 1));
  (void)store.GetString(key);
  auto* config = host.GetScene().CreateNode("GameConfig")->AddComponent<sg::GameConfig>();
  host.RunSeconds(2);
  Require(config->GameLevelID() >= 1);
  if (!firstStart) Require(config->GameItemDOne() == 2);
  if (!firstStart && key != "tap_levelGold" && key != "tap_pendingGold") Require(config->GamelevelGold() == 320);
  sg::Log::TakeLines();
  return 0;
}
