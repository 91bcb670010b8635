// The editor's level document: every shipped level read into the authoring scene and written
// back means the same to the game, a record using every field survives too, the edits keep the
// board consistent (pieces on free cells, the ring laid around the doors), undo and redo, and
// saving never leaves a partial file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelWriter.h"
#include "authoring/AuthoredShape.h"
#include "authoring/AuthoredWall.h"
#include "authoring/Mapchild.h"
#include "data/LevelConfigReader.h"
#include "editor/LevelDocument.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessHost.h"
#include "support/FileText.h"

namespace sg::editor {
namespace {

namespace fs = std::filesystem;

using support::Slurp;

// gtest builds the fixture anew for each test, so the document and its undo history never carry
// over from one test to the next. Comparisons go through exported records or their text rather
// than through the scene's nodes.
class Document : public ::testing::Test {
 protected:
  Document() { Log::SetEcho(false); }
  /// The record's text as the game's reader sees it: parsed, then written in the file format.
  static std::string Meaning(const std::string& text) {
    std::string error;
    const auto level = ParseLevelConfig(text, error);
    EXPECT_TRUE(level) << error;
    // EXPECT_TRUE has already failed the test but does not stop it, so this only avoids reading an
    // empty optional. Two unreadable texts would compare equal here, yet the test still fails.
    return level ? levels::LevelJson(*level) : "";
  }
  // Exports afresh on every call and returns a copy, so a LevelConfig taken before an edit does
  // not follow it; the tests call this again after each change.
  LevelConfig Level() { return doc_.Export(); }
  // Walls and doors share wallDatas and differ by WallType, so one count serves both: 10 counts
  // right doors, 2 the wall pieces of the right side.
  int Count(int wallType) {
    const LevelConfig l = Level();
    return static_cast<int>(std::count_if(l.wallDatas.begin(), l.wallDatas.end(), [wallType](const CWallData& w) { return w.WallType == wallType; }));
  }

  // The host must be declared before the document: members are built in this order and destroyed
  // in reverse, so the scene exists for as long as the document refers to it.
  HeadlessHost host_;
  LevelDocument doc_{host_.GetScene()};
};

TEST_F(Document, EveryShippedLevelReadsAndWritesBackUnchanged) {
  // Counts the files really checked; without the test at the end, a folder with no .json in it
  // would pass.
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SLIDEGATE_RESOURCES) / "Config")) {
    if (entry.path().extension() != ".json") continue;
    ++levels;
    const std::string text = Slurp(entry.path());
    std::string error;
    const auto level = ParseLevelConfig(text, error);
    ASSERT_TRUE(level) << entry.path() << ": " << error;
    // The same document takes each level in turn, so anything an earlier import left behind would
    // show up in the next level's text.
    ASSERT_TRUE(doc_.Import(*level, error)) << entry.path() << ": " << error;
    // Both sides go through the parser and the writer, so differences in spacing or layout in the
    // shipped file do not count, while a changed value does.
    EXPECT_EQ(Meaning(doc_.Text()), Meaning(text)) << entry.path();
  }
  EXPECT_GT(levels, 0);
}

// One record using every field: hazards together on one shape, a glued group, an embedded
// child, a cover, doors with ice, locks and a mechanical door open, odd point texts, a mask
// with another cell digit and a tail, the hint points.
constexpr const char* kEveryField = R"({
 "ID": 7, "CreameraSize": "6", "CreameraPoint": {"x": "2", "y": "2.50", "z": "-10"}, "RunTime": 95,
 "Width": 4, "Height": 3, "MapData": "121101111111XX",
 "wallDatas": [
  {"point": {"x": "-0.83", "y": "-0.83", "z": "0"}, "ColorID": 0, "WallType": 7, "bOpen": 0, "ObjName": "wall-leftDown", "DoorPoint": [], "bFreeze": 0, "bLock": 0},
  {"point": {"x": "1.5", "y": "2.82", "z": "0"}, "ColorID": 3, "WallType": 15, "bOpen": 1, "ObjName": "door-up_2", "DoorPoint": [{"x": "1", "y": "2", "z": "0"}, {"x": "2", "y": "2", "z": "0"}], "bFreeze": 0, "bLock": 0},
  {"point": {"x": "3.82", "y": "1", "z": "0"}, "ColorID": 2, "WallType": 10, "bOpen": 0, "ObjName": "door-right_1", "DoorPoint": [{"x": "3", "y": "1", "z": "0"}], "bFreeze": 4, "bLock": 3},
  {"point": {"x": "-0.82", "y": "1", "z": "0"}, "ColorID": 0, "WallType": 1, "bOpen": 0, "ObjName": "wall-left_3", "DoorPoint": [], "bFreeze": 0, "bLock": 0}],
 "walkDatas": [{"walkID": 4, "Point": {"x": "3", "y": "0.0", "z": "0.01"}}],
 "shapeDatas": [
  {"point": {"x": "0", "y": "0", "z": "0"}, "ColorID": 5, "ShapeID": 1, "ShapeScale": {"x": "1", "y": "1", "z": "1"}, "Arrow": 2,
   "Freeze": 2, "Starsign": 1, "Key": 1, "Lock": 0, "Scissors": 0, "eRope": [], "Boom": 0, "UpExits": [{"x": "0", "y": "2", "z": "0"}],
   "DownExits": [], "LiftExits": [], "RightExits": [], "Embedded": 2,
   "Children": [{"point": {"x": "1", "y": "0", "z": "0"}, "ColorID": 5, "ShapeID": 1, "ShapeScale": {"x": "1", "y": "1", "z": "1"}, "Arrow": 0,
     "Freeze": 0, "Starsign": 0, "Key": 0, "Lock": 0, "Scissors": 0, "eRope": [3, 4], "Boom": 0, "UpExits": [], "DownExits": [], "LiftExits": [],
     "RightExits": [], "Embedded": 0, "Children": [], "CoverCount": 0}], "CoverCount": 0},
  {"point": {"x": "0", "y": "2", "z": "0"}, "ColorID": 2, "ShapeID": 1, "ShapeScale": {"x": "0.9", "y": "0.9", "z": "1"}, "Arrow": 0,
   "Freeze": 0, "Starsign": 0, "Key": 0, "Lock": 3, "Scissors": 6, "eRope": [], "Boom": 12, "UpExits": [], "DownExits": [], "LiftExits": [],
   "RightExits": [], "Embedded": 1,
   "Children": [{"point": {"x": "0", "y": "2", "z": "0"}, "ColorID": 7, "ShapeID": 1, "ShapeScale": {"x": "1", "y": "1", "z": "1"}, "Arrow": 0,
     "Freeze": 0, "Starsign": 0, "Key": 0, "Lock": 0, "Scissors": 0, "eRope": [], "Boom": 0, "UpExits": [], "DownExits": [], "LiftExits": [],
     "RightExits": [], "Embedded": 0, "Children": [], "CoverCount": 0}], "CoverCount": 0},
  {"point": {"x": "3", "y": "2", "z": "0"}, "ColorID": 4, "ShapeID": 24, "ShapeScale": {"x": "1", "y": "1", "z": "1"}, "Arrow": 0,
   "Freeze": 0, "Starsign": 0, "Key": 0, "Lock": 0, "Scissors": 0, "eRope": [], "Boom": 0, "UpExits": [], "DownExits": [], "LiftExits": [],
   "RightExits": [], "Embedded": 0, "Children": [], "CoverCount": 3}],
 "obstacles": [{"ObstacleID": 1, "ColorID": 14, "Point": {"x": "2", "y": "1", "z": "0"}}],
 "bGuide": 1, "startPoint": {"x": "0", "y": "0", "z": "0"}, "endPoint": {"x": "0", "y": "2", "z": "0"}})";

TEST_F(Document, ARecordUsingEveryFieldSurvivesAndIsEditedThroughItsComponents) {
  std::string error;
  const auto level = ParseLevelConfig(kEveryField, error);
  ASSERT_TRUE(level) << error;
  ASSERT_TRUE(doc_.Import(*level, error)) << error;
  // Compared as exact text, so odd spellings such as "2.50" and "0.0" must come back as the writer
  // gives them for the parsed record, not as tidied numbers.
  EXPECT_EQ(doc_.Text(), levels::LevelJson(*level));
  // What the components show for it.
  const Node* first = doc_.Authoring().shapes->Child(0);
  // The first record has Embedded 2 and one child on (1, 0). The child becomes a partner, and
  // Partners() leaves out the shape itself, hence a size of 1.
  const auto& glued = *first->GetComponent<authoring::Shape>();
  EXPECT_TRUE(glued.Adhesion);
  EXPECT_EQ(glued.Partners().size(), 1u);
  // The record sets Freeze, Starsign and Key together; the component shows Ice, and the text
  // comparison above covers the other two.
  EXPECT_EQ(glued.debuffType, DebuffType::Ice);
  EXPECT_EQ(doc_.PieceAt({1, 0}), first) << "a glued member picks its group";
  // The component sees only the 4 x 3 = 12 cell digits, with the 2 shown as 1 and the XX tail
  // gone. The export must still hold both, as the text comparison above showed.
  EXPECT_EQ(doc_.Authoring().map->MapString, "111101111111");
  // A moved piece is all that changes.
  ASSERT_TRUE(doc_.Move(doc_.PieceAt({3, 2}), {3, 1}));
  // The expected text is the parsed record with one coordinate changed, so a move that also laid
  // the ring again or rewrote another point would fail here.
  LevelConfig moved = *level;
  moved.shapeDatas[2].point.y = "1";
  EXPECT_EQ(doc_.Text(), levels::LevelJson(moved));
}

TEST_F(Document, ANewLevelIsRingedAndItsDoorsCutTheRing) {
  doc_.NewLevel(30, 4, 5);
  LevelConfig l = Level();
  EXPECT_EQ(l.ID, 30);
  EXPECT_EQ(l.MapData, std::string(20, '1'));
  // Types 5 to 8 are the corners, such as the wall-leftDown of type 7 in the record above; types 1
  // to 4 are the straight sides.
  EXPECT_EQ(Count(5) + Count(6) + Count(7) + Count(8), 4);
  EXPECT_EQ(Count(1) + Count(2) + Count(3) + Count(4), 4) << "one piece per side";
  // The ring cell decides the side, not the LeftDoor passed in: on a board 4 wide, x = 4 is the
  // right ring, which gives type 10. Length 2 covers rows 1 and 2, and the refusals below rest on
  // that.
  Node* door = doc_.PlaceDoor(WallType::LeftDoor, 2, {4, 1}, 3);  // the ring cell right of (3, 1)
  ASSERT_NE(door, nullptr);
  l = Level();
  const auto it = std::find_if(l.wallDatas.begin(), l.wallDatas.end(), [](const CWallData& w) { return w.WallType == 10; });
  ASSERT_NE(it, l.wallDatas.end()) << "placed on the right side it is a right door";
  EXPECT_EQ(it->ColorID, 3);
  ASSERT_EQ(it->DoorPoint.size(), 2u);
  EXPECT_EQ(it->DoorPoint[0].x, "3");
  EXPECT_EQ(it->DoorPoint[0].y, "1");
  EXPECT_EQ(it->ObjName, "door-right_2");
  // The side has rows 0 to 4 and the door takes 1 and 2, which leaves one piece for row 0 and one
  // for rows 3 and 4.
  EXPECT_EQ(Count(2), 2) << "the right side is cut around the door";
  EXPECT_EQ(doc_.PlaceDoor(WallType::LeftDoor, 1, {4, 2}, 1), nullptr) << "doors never overlap";
  // Rows 3, 4 and 5 would be needed, but the last row is 4. The door of length 2 moved to the same
  // cell below just fits.
  EXPECT_EQ(doc_.PlaceDoor(WallType::LeftDoor, 3, {4, 3}, 1), nullptr) << "nor run off the side";
  EXPECT_EQ(doc_.PlaceDoor(WallType::LeftDoor, 1, {2, 2}, 1), nullptr) << "a door stands on the ring";
  // The door was placed from row 1, so this shows that its second cell picks it too.
  EXPECT_EQ(doc_.PieceAt({4, 2}), door);
  ASSERT_TRUE(doc_.Move(door, {4, 3}));
  l = Level();
  EXPECT_EQ(Count(10), 1);
  ASSERT_TRUE(doc_.Delete(doc_.PieceAt({4, 3})));
  EXPECT_EQ(Count(10), 0);
  EXPECT_EQ(Count(2), 1) << "the side closes again";
}

TEST_F(Document, PiecesGoOnlyOnFreeBoardCellsAndUndoRedoWalkTheHistory) {
  doc_.NewLevel(1, 4, 4);
  const std::string blank = doc_.Text();
  // This piece's second cell is what the refusals on (0, 1) below run into, for a shape and for an
  // obstacle.
  ASSERT_NE(doc_.PlaceShape(3, {0, 0}, 2), nullptr);  // a vertical domino on (0, 0) and (0, 1)
  EXPECT_EQ(doc_.PlaceShape(1, {0, 1}, 1), nullptr) << "taken";
  // The domino would need (0, 3) and (0, 4), and the rows end at 3.
  EXPECT_EQ(doc_.PlaceShape(3, {0, 3}, 1), nullptr) << "off the board";
  ASSERT_TRUE(doc_.ToggleCell({2, 2}));
  EXPECT_EQ(doc_.PlaceShape(1, {2, 2}, 1), nullptr) << "a hole";
  EXPECT_EQ(doc_.PlaceObstacle(1, {0, 1}), nullptr);
  ASSERT_NE(doc_.PlaceObstacle(1, {3, 3}), nullptr);
  ASSERT_NE(doc_.PlaceFloor(4, {1, 1}), nullptr);
  // One floor piece to a cell. Floors do not block shapes, though: the domino moves over this one
  // below, onto (1, 0) and (1, 1).
  EXPECT_EQ(doc_.PlaceFloor(5, {1, 1}), nullptr);
  const std::string built = doc_.Text();
  LevelConfig l = Level();
  ASSERT_EQ(l.shapeDatas.size(), 1u);
  EXPECT_EQ(l.shapeDatas[0].ColorID, 2);
  // The map runs column by column, so cell (x, y) is at x * Height + y. For (2, 2) on a board 4
  // high that is 10.
  EXPECT_EQ(l.MapData[2 * 4 + 2], '0');
  EXPECT_EQ(l.walkDatas.size(), 1u);
  EXPECT_EQ(l.obstacles.size(), 1u);
  // At (3, 2) the domino would also cover (3, 3), where the obstacle stands.
  EXPECT_FALSE(doc_.Move(doc_.PieceAt({0, 0}), {3, 2})) << "onto the obstacle";
  ASSERT_TRUE(doc_.Move(doc_.PieceAt({0, 0}), {1, 0}));
  EXPECT_EQ(Level().shapeDatas[0].point.x, "1");
  ASSERT_TRUE(doc_.Undo());
  EXPECT_EQ(doc_.Text(), built);
  ASSERT_TRUE(doc_.Redo());
  EXPECT_EQ(Level().shapeDatas[0].point.x, "1");
  // Undo returns false once no step is left, which ends the loop. The history bottoms out at the
  // level NewLevel made, not at whatever the document held before it, and the undone steps can
  // still be redone.
  while (doc_.Undo()) {
  }
  EXPECT_EQ(doc_.Text(), blank);
  EXPECT_FALSE(doc_.CanUndo());
  EXPECT_TRUE(doc_.CanRedo());
}

TEST_F(Document, ResizingKeepsHolesDropsWhatNoLongerFitsAndRefusesTooLargeBoards) {
  doc_.NewLevel(1, 5, 5);
  ASSERT_TRUE(doc_.ToggleCell({1, 1}));
  ASSERT_NE(doc_.PlaceShape(1, {4, 4}, 1), nullptr);
  ASSERT_NE(doc_.PlaceShape(1, {0, 0}, 1), nullptr);
  // Narrower and taller at once: columns 3 and 4 go, and with them the shape on (4, 4), while the
  // new sixth row has to be filled with cells.
  ASSERT_TRUE(doc_.Resize(3, 6));
  const LevelConfig l = Level();
  EXPECT_EQ(l.Width, 3);
  // Each group is one column of six. The hole keeps its cell (1, 1), but its index moves from 1 *
  // 5 + 1 = 6 on the old board to 1 * 6 + 1 = 7.
  EXPECT_EQ(l.MapData, "111111" "101111" "111111");
  ASSERT_EQ(l.shapeDatas.size(), 1u);
  EXPECT_FALSE(doc_.Resize(10, 4));
  LevelConfig big = l;
  big.Width = 10;
  // 60 digits match 10 columns of 6 rows, so the map length is right and only the width is left to
  // refuse.
  big.MapData.assign(60, '1');
  std::string error;
  EXPECT_FALSE(doc_.Import(big, error));
  EXPECT_NE(error.find("from 1 x 1 to 9 x 12"), std::string::npos) << error;
  EXPECT_EQ(Level().Width, 3) << "a refused level changes nothing";
}

TEST_F(Document, SavingReplacesTheFileWholeOrNotAtAll) {
  const fs::path dir = fs::temp_directory_path() / ("sg_doc_" + std::to_string(::getpid()));
  fs::create_directories(dir / "taken");
  // With a file inside, the folder cannot be removed in one step to make room for a level file of
  // that name.
  std::ofstream(dir / "taken" / "x") << "x";
  std::ofstream(dir / "level5.json") << "old";
  std::string error;
  EXPECT_FALSE(LevelDocument::WriteFile(dir / "missing" / "level5.json", "{}", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(LevelDocument::WriteFile(dir / "taken", "{}", error));
  EXPECT_NE(error.find("cannot save"), std::string::npos) << error;
  ASSERT_TRUE(LevelDocument::WriteFile(dir / "level5.json", "new", error)) << error;
  EXPECT_EQ(Slurp(dir / "level5.json"), "new");
  int files = 0;
  // The iterator does not go into folders, so taken/x is not counted and level5.json is the only
  // file expected.
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  // WriteFile stored "new" as given, without checking that it is a level; the reader is what
  // refuses it. A file that is not there gets a different message, below.
  EXPECT_FALSE(LevelDocument::ReadFile(dir / "level5.json", error));
  EXPECT_NE(error.find("is not a level file"), std::string::npos) << error;
  EXPECT_FALSE(LevelDocument::ReadFile(dir / "nothing.json", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  fs::remove_all(dir);
}

// What a save finds at the path: only a regular file is replaced, whole and keeping who may
// read it; a link is followed to the file it names; anything else is refused and left as it was.
TEST(LevelFiles, SavingReplacesOnlyRegularFilesAndFollowsLinksToThem) {
  const fs::path dir = fs::temp_directory_path() / ("sg_files_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left; mkfifo fails when its path
  // already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "real" / "folder.json");
  std::ofstream(dir / "real" / "level.json") << "old";
  // Mode 0640 differs from the 0644 a new file gets under the common umask, so the check below
  // fails if the save replaces the file without carrying its mode over.
  fs::permissions(dir / "real" / "level.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real/level.json", dir / "link.json");
  // The target does not exist yet but its folder does, so a save through this link has to create
  // real/new.json. Relative targets are resolved from the link's own folder, not from the working
  // directory.
  fs::create_symlink("real/new.json", dir / "dangling.json");
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
  fs::create_symlink("pipe.json", dir / "to-pipe.json");
  // Making a device node usually takes root rights. Where it fails, the device checks are skipped
  // and the rest of the test still runs.
  const bool device = ::mknod((dir / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;  // as /dev/zero, where allowed

  std::string error;
  ASSERT_TRUE(LevelDocument::WriteFile(dir / "link.json", "through the link", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.json")) << "the link stays a link";
  EXPECT_EQ(Slurp(dir / "real" / "level.json"), "through the link");
  EXPECT_EQ(fs::status(dir / "real" / "level.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(LevelDocument::WriteFile(dir / "dangling.json", "made", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.json"));
  EXPECT_EQ(Slurp(dir / "real" / "new.json"), "made");

  struct Refused {
    fs::path path;
    const char* says;
  };
  // The wording tells how the path led there: "it is" for the path itself, "which is" for a target
  // reached through a link.
  std::vector<Refused> refused = {{dir / "pipe.json", "it is a named pipe"},
                                  {dir / "to-pipe.json", "which is a named pipe"},
                                  {dir / "real" / "folder.json", "it is a folder"}};
  if (device) refused.push_back({dir / "zero", "it is a device"});
  for (const Refused& c : refused) {
    // Empties the text of the previous case, so an old message cannot satisfy the checks below.
    error.clear();
    EXPECT_FALSE(LevelDocument::WriteFile(c.path, "{}", error)) << c.path;
    // The message must name the path the caller gave, which for to-pipe.json is the link and not
    // the pipe behind it.
    EXPECT_NE(error.find("cannot save " + c.path.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // A rename over the pipe would succeed and leave a regular file in its place, so a refusal has
  // to be checked on the disk as well as in the result.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.json"));
  EXPECT_TRUE(fs::is_directory(dir / "real" / "folder.json"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(dir / "zero"));
  }
  // Searches the subfolders too, since a save through a link may put its temporary file beside the
  // target in real.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
  fs::remove_all(dir);
}

// Opening never waits on a named pipe and never reads a device without end.
TEST(LevelFiles, ReadingRefusesWhatIsNoRegularFileAtOnce) {
  const fs::path dir = fs::temp_directory_path() / ("sg_reads_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.json");
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
  ::alarm(20);  // a read that blocks ends the test program instead of hanging the run
  std::string error;
  // A plain open of a named pipe for reading waits until someone opens it for writing, and here
  // nobody does.
  EXPECT_FALSE(LevelDocument::ReadFile(dir / "pipe.json", error));
  EXPECT_NE(error.find("is a named pipe, not a level file"), std::string::npos) << error;
  EXPECT_FALSE(LevelDocument::ReadFile(dir / "folder.json", error));
  EXPECT_NE(error.find("is a folder, not a level file"), std::string::npos) << error;
  // The system's own device serves here, since reading it needs no special rights, unlike making
  // one. It never reports an end of file, so reading it whole would not finish.
  EXPECT_FALSE(LevelDocument::ReadFile("/dev/zero", error));
  EXPECT_NE(error.find("is a device, not a level file"), std::string::npos) << error;
  ::alarm(0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sg::editor
