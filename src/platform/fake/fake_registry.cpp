/*
 * Models the registry as one tree of shared `Node` objects per root, with subkeys by upper-case
 * name and values in insertion order. `OpenKey` resolves a path through `SplitPath` and `Find` and
 * files the node's shared_ptr under a new handle. Later handle calls go through `Usable`, which
 * counts handles not on file, and `Opened`, which refuses a node flagged deleted. The set-up calls
 * work on paths directly and never touch handles.
 */
#include "platform/fake/fake_registry.h"
#include "text/ascii.h"

#include <algorithm>
#include <cstdio>

namespace uninstall {
namespace {

std::string RootText(uint32_t root) {
  char text[16];
  // Eight upper-case hex digits: 0x80000001 prints as "80000001".
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(root));
  return text;
}

}  // namespace

FakeRegistry::FakeRegistry(Trace* trace) : trace_(trace) {
  // Index i holds root kFirstRoot + i; root nodes have no name and no parent.
  for (int32_t i = 0; i < kRootCount; ++i) roots_.push_back(std::make_shared<Node>());
}

std::string FakeRegistry::Upper(const std::string& text) { return UpperAscii(text); }

bool FakeRegistry::SplitPath(const std::string& path, std::vector<std::string>* levels) {
  levels->clear();
  // An empty path names the root itself.
  if (path.empty()) return true;
  if (path[0] == '\\') return false;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    // The system passes over backslashes in a row and at the end, but not at the start.
    if (end > start) levels->push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

FakeRegistry::Node* FakeRegistry::Root(uint32_t root) const {
  if (!IsRootHandle(root)) return nullptr;
  return roots_[root - kFirstRoot].get();
}

FakeRegistry::Node* FakeRegistry::Find(uint32_t root, const std::string& path) const {
  Node* node = Root(root);
  std::vector<std::string> levels;
  if (!node || !SplitPath(path, &levels)) return nullptr;
  for (const auto& level : levels) {
    auto it = node->subkeys.find(Upper(level));
    if (it == node->subkeys.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

FakeRegistry::Node* FakeRegistry::Create(uint32_t root, const std::string& path) {
  Node* node = Root(root);
  std::vector<std::string> levels;
  if (!node || !SplitPath(path, &levels)) return nullptr;
  for (const auto& level : levels) {
    // `operator[]` makes an empty slot for a new level, which is filled below; the name keeps its
    // case as first written.
    auto& child = node->subkeys[Upper(level)];
    if (!child) {
      child = std::make_shared<Node>();
      child->name = level;
      child->parent = node;
    }
    node = child.get();
  }
  return node;
}

FakeRegistry::Node* FakeRegistry::Opened(RegistryKey key) const {
  auto it = handles_.find(key);
  if (it == handles_.end() || it->second->deleted) return nullptr;
  return it->second.get();
}

std::vector<std::pair<std::string, std::string>>::iterator FakeRegistry::FindValue(
    Node* node, const std::string& name) {
  const std::string upper = Upper(name);
  // A linear, case-insensitive search; the first match wins.
  return std::find_if(node->values.begin(), node->values.end(),
                      [&](const auto& value) { return Upper(value.first) == upper; });
}

bool FakeRegistry::Usable(RegistryKey key) {
  // Key 0, which a failed `OpenKey` returns, is refused without being counted.
  if (key == 0) return false;
  if (handles_.count(key) == 0) {
    ++invalidHandleUses;
    return false;
  }
  return true;
}

RegistryKey FakeRegistry::OpenKey(uint32_t root, const std::string& path) {
  Node* node = Find(root, path);
  // A denied key is still found by `Find`, so `HasKey` reports it even though it cannot be opened.
  const bool ok = !Fails("RegOpenKeyExA") && node && !node->denied;
  Record("regopen " + RootText(root) + " " + path + (ok ? " ok" : " fail"));
  if (!ok) return 0;
  // The handle table shares ownership, so a key deleted while open is still there to refuse.
  std::shared_ptr<Node> shared;
  if (!node->parent) {
    shared = roots_[root - kFirstRoot];
  } else {
    // Fetches the same shared_ptr the parent holds, so the handle and the tree share one `Node`.
    shared = node->parent->subkeys[Upper(node->name)];
  }
  const RegistryKey key = nextHandle_;
  // Steps of 4 from 0x100, so no handle value is ever given out twice, even after a close.
  nextHandle_ += 4;
  handles_[key] = shared;
  return key;
}

void FakeRegistry::DeleteValue(RegistryKey key, const std::string& name) {
  if (key == 0) return;
  Record("regdelvalue " + name);
  // The call is recorded before the handle is checked; a value that is not there is ignored.
  if (!Usable(key) || Fails("RegDeleteValueA")) return;
  Node* node = Opened(key);
  if (!node) return;
  auto it = FindValue(node, name);
  if (it != node->values.end()) node->values.erase(it);
}

// A handle never given out, a key deleted since it was opened or a listing that fails: the names
// are not known, as on the system.
bool FakeRegistry::HasNoSubkeys(RegistryKey key) {
  if (key == 0) return true;
  if (!Usable(key) || Fails("RegEnumKeyExA")) return false;
  Node* node = Opened(key);
  return node && !node->listingFails && node->subkeys.empty();
}

bool FakeRegistry::HasNoValues(RegistryKey key) {
  if (key == 0) return true;
  if (!Usable(key) || Fails("RegEnumValueA")) return false;
  Node* node = Opened(key);
  if (!node || node->listingFails) return false;
  // Values count only when the longest name has a character, as the system reports it.
  return std::all_of(node->values.begin(), node->values.end(),
                     [](const auto& value) { return value.first.empty(); });
}

bool FakeRegistry::DeleteOpenedKey(RegistryKey key) {
  if (key == 0) return false;
  const bool usable = Usable(key) && !Fails("RegDeleteKeyA");
  Node* node = usable ? Opened(key) : nullptr;
  // A root (no parent) or a key with subkeys cannot be deleted; values do not prevent it.
  const bool ok = node && node->parent && node->subkeys.empty();
  Record(std::string("regdelkey ") + (ok ? "ok" : "fail"));
  if (!ok) return false;
  // The flag makes every other handle to this node fail in `Opened`; the node lives on through
  // `handles_`.
  node->deleted = true;
  node->values.clear();
  node->parent->subkeys.erase(Upper(node->name));  // the handle table may still hold it
  return true;
}

void FakeRegistry::CloseKey(RegistryKey key) {
  if (key == 0) return;
  Record("regclose");
  // A handle to a deleted key is still on file, so closing it works.
  if (Usable(key)) handles_.erase(key);
}

void FakeRegistry::SetValue(uint32_t root, const std::string& path, const std::string& name,
                            const std::string& data) {
  Node* node = Create(root, path);
  if (!node) return;
  auto it = FindValue(node, name);
  if (it != node->values.end()) {
    // Replaces the data but keeps the name's first spelling and the value's position.
    it->second = data;
  } else {
    node->values.emplace_back(name, data);
  }
}

void FakeRegistry::AddKey(uint32_t root, const std::string& path) { Create(root, path); }

bool FakeRegistry::HasKey(uint32_t root, const std::string& path) const {
  return Find(root, path) != nullptr;
}

bool FakeRegistry::HasValue(uint32_t root, const std::string& path, const std::string& name) const {
  Node* node = Find(root, path);
  return node && FindValue(node, name) != node->values.end();
}

void FakeRegistry::DenyAccess(uint32_t root, const std::string& path) {
  if (Node* node = Find(root, path)) node->denied = true;
}

void FakeRegistry::FailListing(uint32_t root, const std::string& path) {
  if (Node* node = Find(root, path)) node->listingFails = true;
}

void FakeRegistry::AddListing(const Node& node, const std::string& prefix,
                              std::vector<std::string>* lines) const {
  for (const auto& value : node.values) lines->push_back(prefix + value.first + "=" + value.second);
  for (const auto& entry : node.subkeys) {
    const std::string path = prefix + entry.second->name + "\\";
    lines->push_back(path);
    AddListing(*entry.second, path, lines);
  }
}

std::vector<std::string> FakeRegistry::Listing() const {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < kRootCount; ++i) {
    // Values and subkeys get prefixes from names as first written; sorting afterwards mixes all
    // roots into one order.
    AddListing(*roots_[i], RootShortName(i) + "\\", &lines);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace uninstall
