/*
 * Turns manifest JSON into a Manifest in two passes. First, Json::parse runs with a callback that
 * rejects repeated keys and tracks the path of each value. Then a Walker checks each value's
 * shape, converts every text to the target code page, and fills in the settings and item lists.
 * Every problem is thrown as a ManifestError that names the path to the bad value, such as
 * "registry[0].root". ParseManifest turns that, or a JSON syntax error, into one message, and the
 * caller's Manifest changes only when the whole walk succeeds.
 */
#include "tools/manifest.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/compile.h"
#include "tools/manifest_values.h"
#include "tools/setting_roles.h"

namespace uninstall::builder {
namespace {

// Object members keep the file's order, so the first bad value reported is the first in the file.
using Json = nlohmann::ordered_json;

// The script reader delivers at most this many characters of a value.
constexpr size_t kMaxValueLength = 4095;

// Thrown by Fail and caught only in ParseManifest. Its path is empty for the document root, and an
// empty path gets no prefix in the message.
struct ManifestError {
  std::string path;
  std::string message;
};

[[noreturn]] void Fail(const std::string& path, const std::string& message) {
  throw ManifestError{path, message};
}

// At the root the key stands alone: Member("", "files") gives "files", and Member("runBefore[2]",
// "show") gives "runBefore[2].show".
std::string Member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string Element(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Builds the "found ..." part of type errors: "found null", "found an array" and "found an
// object", otherwise "a", as in "found a string".
std::string Found(const Json& value) {
  const std::string type = value.type_name();
  if (value.is_null()) return "found null";
  return std::string("found ") + (type == "array" || type == "object" ? "an " : "a ") + type;
}

// Rejects keys given twice in one object, which the JSON library would otherwise let the last
// one win silently; tracks the path of every value to name it.
class DuplicateKeyCheck {
 public:
  // Called by the parser for every event; returning true keeps every value. Each open object or
  // array has a frame that holds its own path. For {"registry":[{"root":1,"root":2}]} the inner
  // object gets the path "registry[0]", and the second "root" fails as "registry[0].root".
  bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
    using Event = nlohmann::detail::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // ChildPath runs before the push, so it reads the parent's current key or index.
        frames_.push_back({event == Event::array_start, 0, "", {}, ChildPath()});
        break;
      case Event::key: {
        Frame& frame = frames_.back();
        // At a key event, parsed holds the key text. It stays in frame.key until the member's
        // value arrives, so a nested container can name itself after it.
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second) {
          Fail(Member(frame.path, frame.key), "given twice in the same object");
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        // A finished container counts as one element of an enclosing array. The pop must therefore
        // come first, so that Advance moves the parent's index and not the closed frame's.
        frames_.pop_back();
        Advance();
        break;
      case Event::value:
        Advance();
        break;
    }
    return true;
  }

 private:
  // index counts the elements of an array already completed; key is the latest key of an object,
  // and keys holds all of that object's keys so far.
  struct Frame {
    bool array;
    size_t index;
    std::string key;
    std::set<std::string> keys;
    std::string path;
  };
  // Gives the path for a container about to open: empty at the top, otherwise the parent's path
  // with its current index or key added.
  std::string ChildPath() const {
    if (frames_.empty()) return "";
    const Frame& parent = frames_.back();
    return parent.array ? Element(parent.path, parent.index) : Member(parent.path, parent.key);
  }
  void Advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

// Reads the parsed tree into a Manifest. Each reader returns a converted value or throws through
// Fail, and all text goes through codepage_.
class Walker {
 public:
  explicit Walker(Codepage codepage) : codepage_(codepage) {}

  void Top(const Json& root, Manifest* manifest) const;

 private:
  void Settings(const Json& object, const std::string& path, Manifest* manifest) const;
  std::string SettingValue(int index, const Json& value, const std::string& path) const;
  RunEntry Run(const Json& object, const std::string& path) const;
  IniEntry Ini(const Json& object, const std::string& path) const;
  RegistryEntry Registry(const Json& object, const std::string& path) const;
  FontEntry Font(const Json& object, const std::string& path) const;
  ExtraEntry Extra(const Json& object, const std::string& path) const;

  // Path passes mayBeEmpty false for names and paths; optional texts such as parameters pass true.
  std::string Text(const Json& value, const std::string& path, bool mayBeEmpty) const;
  std::string Path(const Json& value, const std::string& path) const {
    return Text(value, path, false);
  }
  int32_t Integer(const Json& value, const std::string& path, int64_t low, int64_t high) const;
  static void Fields(const Json& object, const std::string& path,
                     std::initializer_list<const char*> required,
                     std::initializer_list<const char*> optional);
  template <typename Item, typename ReadItem>
  void List(const Json& root, const char* key, std::vector<Item>* items, ReadItem read) const;

  Codepage codepage_;
};

std::string Walker::Text(const Json& value, const std::string& path, bool mayBeEmpty) const {
  if (!value.is_string()) Fail(path, "expected a string, " + Found(value));
  std::string bytes;
  std::string problem;
  // Conversion comes first, so the empty, line-break and length checks apply to the bytes the
  // script will hold, not to the UTF-8 input.
  if (!FromUtf8(value.get<std::string>(), codepage_, &bytes, &problem)) {
    // The --codepage hint is left off when the target is UTF-8.
    Fail(path, problem + (codepage_ == Codepage::Utf8
                              ? ""
                              : "; --codepage chooses the ANSI code page of the target systems"));
  }
  if (bytes.empty() && !mayBeEmpty) Fail(path, "must not be empty");
  // The explicit length 3 keeps NUL in the set of bytes searched for; a plain literal would end
  // before it.
  if (bytes.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    Fail(path, "a line break or NUL character cannot be stored in the script");
  }
  // A value written in quotes (blanks or quotes at an end) has one byte less of the reader's
  // buffer to itself.
  const size_t limit = IniValueText(bytes) == bytes ? kMaxValueLength : kMaxValueLength - 1;
  // For example, a 4095-byte value passes, but the same value with a leading blank needs quotes
  // and fails against the limit of 4094.
  if (bytes.size() > limit) {
    Fail(path, std::to_string(bytes.size()) + " bytes; the uninstaller reads at most " +
                   std::to_string(limit) + " of this value");
  }
  return bytes;
}

// Accepts only JSON integers between low and high. Every caller's range lies inside int32_t, so
// the final cast keeps the value.
int32_t Walker::Integer(const Json& value, const std::string& path, int64_t low,
                        int64_t high) const {
  if (!value.is_number_integer()) Fail(path, "expected a whole number, " + Found(value));
  // An unsigned value above INT64_MAX would wrap if read as int64_t. It is clamped instead, which
  // falls outside every range used here, so the message shows INT64_MAX rather than a negative
  // number.
  const bool tooLarge = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX);
  const int64_t number = tooLarge ? INT64_MAX : value.get<int64_t>();
  if (number < low || number > high) {
    Fail(path, std::to_string(number) + " is outside " + std::to_string(low) + " to " +
                   std::to_string(high));
  }
  return static_cast<int32_t>(number);
}

// Checks that object is an object whose keys all appear in required or optional, then that every
// required key is present. Unknown keys are reported first, in file order, followed by all allowed
// names with the required ones first, such as "unknown key; expected file, parameters, show,
// wait".
void Walker::Fields(const Json& object, const std::string& path,
                    std::initializer_list<const char*> required,
                    std::initializer_list<const char*> optional) {
  if (!object.is_object()) Fail(path, "expected an object, " + Found(object));
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* name : required) known = known || key == name;
    for (const char* name : optional) known = known || key == name;
    if (!known) {
      std::string names;
      for (const char* name : required) names += std::string(names.empty() ? "" : ", ") + name;
      for (const char* name : optional) names += std::string(names.empty() ? "" : ", ") + name;
      Fail(Member(path, key), "unknown key; expected " + names);
    }
  }
  for (const char* name : required) {
    if (!object.contains(name)) Fail(Member(path, name), "missing");
  }
}

// Appends one item per array element, read with that element's path, such as "files[3]". An absent
// key leaves items untouched; a present key must hold an array.
template <typename Item, typename ReadItem>
void Walker::List(const Json& root, const char* key, std::vector<Item>* items,
                  ReadItem read) const {
  if (!root.contains(key)) return;
  const Json& list = root.at(key);
  if (!list.is_array()) Fail(key, "expected an array, " + Found(list));
  for (size_t i = 0; i < list.size(); ++i) items->push_back(read(list.at(i), Element(key, i)));
}

// Checks the top-level keys, fills in default settings, then reads the settings and each list in a
// fixed order. When several lists have bad values, the first one in this order is reported.
void Walker::Top(const Json& root, Manifest* manifest) const {
  // No top-level key is required, so an empty object gives default settings and empty lists.
  Fields(root, "", {},
         {"settings", "runBefore", "unregister", "iniEntries", "files", "folders", "registry",
          "fonts", "extraRemovals", "runAfter", "$schema"});
  // Text and Unused settings default to empty text and every other kind to "0". The settings
  // object then overrides only the names it gives.
  for (int i = 0; i < kSettingCount; ++i) {
    const SettingKind kind = RoleOf(i).kind;
    manifest->settings[i] = kind == SettingKind::Text || kind == SettingKind::Unused ? "" : "0";
  }
  // Editors find the schema by this key; the script has no use for it.
  if (root.contains("$schema") && !root.at("$schema").is_string()) {
    Fail("$schema", "expected a string, " + Found(root.at("$schema")));
  }
  if (root.contains("settings")) Settings(root.at("settings"), "settings", manifest);
  // Path and Run are private, so lambdas that capture this pass them to List as readers.
  const auto path = [this](const Json& v, const std::string& p) { return Path(v, p); };
  const auto run = [this](const Json& v, const std::string& p) { return Run(v, p); };
  List(root, "runBefore", &manifest->runBefore, run);
  List(root, "unregister", &manifest->unregister, path);
  List(root, "iniEntries", &manifest->iniEntries,
       [this](const Json& v, const std::string& p) { return Ini(v, p); });
  List(root, "files", &manifest->files, path);
  List(root, "folders", &manifest->folders, path);
  List(root, "registry", &manifest->registry,
       [this](const Json& v, const std::string& p) { return Registry(v, p); });
  List(root, "fonts", &manifest->fonts,
       [this](const Json& v, const std::string& p) { return Font(v, p); });
  List(root, "extraRemovals", &manifest->extraRemovals,
       [this](const Json& v, const std::string& p) { return Extra(v, p); });
  List(root, "runAfter", &manifest->runAfter, run);
}

// Each member must name a known setting. The parser has already rejected duplicates, so each index
// is written at most once here.
void Walker::Settings(const Json& object, const std::string& path, Manifest* manifest) const {
  if (!object.is_object()) Fail(path, "expected an object, " + Found(object));
  for (const auto& [key, value] : object.items()) {
    const std::string at = Member(path, key);
    const int index = SettingIndexByName(key);
    if (index < 0) Fail(at, "unknown setting");
    // Count settings are derived from the item lists, so a manifest may not set them.
    if (RoleOf(index).kind == SettingKind::Count) {
      Fail(at, "derived from the item lists; leave it out");
    }
    manifest->settings[index] = SettingValue(index, value, at);
  }
}

// Converts a setting to its stored text by kind: a flag becomes "1" or "0", an integer its decimal
// within int32_t, and a colour the decimal of ParseColor's value. Any other kind is stored as
// text, which may be empty.
std::string Walker::SettingValue(int index, const Json& value, const std::string& path) const {
  switch (RoleOf(index).kind) {
    case SettingKind::Flag:
      if (!value.is_boolean()) Fail(path, "expected true or false, " + Found(value));
      return value.get<bool>() ? "1" : "0";
    case SettingKind::Integer:
      return std::to_string(Integer(value, path, INT32_MIN, INT32_MAX));
    case SettingKind::Color: {
      if (!value.is_string()) Fail(path, "expected \"#RRGGBB\" or a system colour name");
      int32_t color = 0;
      if (!ParseColor(value.get<std::string>(), &color)) {
        Fail(path, "\"" + value.get<std::string>() +
                       "\" is neither \"#RRGGBB\" nor a system colour name such as COLOR_BTNFACE");
      }
      // A system colour has the top bit set, so it is written as a negative number: "BtnFace"
      // gives 0x8000000F, stored as "-2147483633".
      return std::to_string(color);
    }
    default:
      return Text(value, path, true);
  }
}

// Reads one program to run. The file must be non-empty; parameters, show and wait keep RunEntry's
// defaults of empty, 1 and false when absent.
RunEntry Walker::Run(const Json& object, const std::string& path) const {
  Fields(object, path, {"file"}, {"parameters", "show", "wait"});
  RunEntry entry;
  entry.file = Path(object.at("file"), Member(path, "file"));
  if (object.contains("parameters")) {
    entry.parameters = Text(object.at("parameters"), Member(path, "parameters"), true);
  }
  if (object.contains("show")) {
    const Json& show = object.at("show");
    const std::string at = Member(path, "show");
    // show takes one of the four names or a whole number 0 to 11. A quoted number such as "3"
    // fails, because ParseShowName knows only the names.
    if (show.is_string()) {
      if (!ParseShowName(show.get<std::string>(), &entry.show)) {
        Fail(at, "\"" + show.get<std::string>() +
                     "\" is not hide, normal, minimized, maximized or a number 0 to 11");
      }
    } else {
      entry.show = Integer(show, at, 0, 11);
    }
  }
  if (object.contains("wait")) {
    const Json& wait = object.at("wait");
    if (!wait.is_boolean()) Fail(Member(path, "wait"), "expected true or false, " + Found(wait));
    entry.wait = wait.get<bool>();
  }
  return entry;
}

// All three texts must be non-empty. A braced list is evaluated left to right, so a bad file is
// reported before a bad section or key.
IniEntry Walker::Ini(const Json& object, const std::string& path) const {
  Fields(object, path, {"file", "section", "key"}, {});
  return {Path(object.at("file"), Member(path, "file")),
          Path(object.at("section"), Member(path, "section")),
          Path(object.at("key"), Member(path, "key"))};
}

// The root must be a name, not a number, and ParseRootName matches it in any case. Key and value
// may both be empty.
RegistryEntry Walker::Registry(const Json& object, const std::string& path) const {
  Fields(object, path, {"root", "key", "value"}, {});
  RegistryEntry entry;
  const Json& root = object.at("root");
  const std::string at = Member(path, "root");
  if (!root.is_string()) Fail(at, "expected a root name such as \"HKCU\", " + Found(root));
  if (!ParseRootName(root.get<std::string>(), &entry.root)) {
    Fail(at, "\"" + root.get<std::string>() +
                 "\" is not a registry root; use HKCR, HKCU, HKLM, HKU, HKPD, HKCC or HKDD");
  }
  entry.key = Text(object.at("key"), Member(path, "key"), true);
  entry.value = Text(object.at("value"), Member(path, "value"), true);
  return entry;
}

// Both the font name and its file must be non-empty; the name is checked first.
FontEntry Walker::Font(const Json& object, const std::string& path) const {
  Fields(object, path, {"name", "file"}, {});
  return {Path(object.at("name"), Member(path, "name")),
          Path(object.at("file"), Member(path, "file"))};
}

// The kind word is matched exactly, so "File" fails. The path must be non-empty.
ExtraEntry Walker::Extra(const Json& object, const std::string& path) const {
  Fields(object, path, {"kind", "path"}, {});
  ExtraEntry entry;
  const Json& kind = object.at("kind");
  const std::string at = Member(path, "kind");
  if (!kind.is_string()) Fail(at, "expected \"file\", \"folder\" or \"tree\", " + Found(kind));
  if (!ParseExtraKind(kind.get<std::string>(), &entry.kind)) {
    Fail(at, "\"" + kind.get<std::string>() + "\" is not file, folder or tree");
  }
  entry.path = Path(object.at("path"), Member(path, "path"));
  return entry;
}

// "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the prefix.
std::string ParseMessage(const std::string& what) {
  // Text without the "] " marker is kept whole.
  const size_t end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

// Builds into a local Manifest and moves it into *manifest only after the whole walk succeeds, so
// a failed call leaves *manifest as it was.
bool ParseManifest(const std::string& json, Codepage codepage, Manifest* manifest,
                   std::string* error) {
  try {
    // The two true arguments make parse throw on bad syntax and skip comments. A ManifestError
    // thrown from the callback passes out of parse and reaches the first catch.
    const Json root = Json::parse(json, DuplicateKeyCheck(), true, true);
    Manifest parsed;
    Walker(codepage).Top(root, &parsed);
    *manifest = std::move(parsed);
    return true;
  } catch (const ManifestError& failure) {
    *error = (failure.path.empty() ? "" : failure.path + ": ") + failure.message;
  } catch (const nlohmann::json::exception& failure) {
    *error = "not valid JSON: " + ParseMessage(failure.what());
  }
  return false;
}

}  // namespace uninstall::builder
