#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/trace.h"
#include "platform/registry.h"

namespace uninstall {

// The registry in memory: the seven roots 0x80000000..0x80000006, each a tree of keys whose
// names compare without case, each key holding named values and possibly an unnamed one ("").
// Handles stay distinct while open; a handle to a key deleted meanwhile fails every later call.
// With a trace it records "regopen 80000001 Software\App ok|fail", "regdelvalue NAME",
// "regdelkey ok|fail" and "regclose" (calls given the key 0 do nothing and record nothing).
class FakeRegistry : public Registry {
 public:
  explicit FakeRegistry(Trace* trace = nullptr);

  RegistryKey OpenKey(uint32_t root, const std::string& path) override;
  void DeleteValue(RegistryKey key, const std::string& name) override;
  bool HasNoSubkeys(RegistryKey key) override;
  bool HasNoValues(RegistryKey key) override;
  bool DeleteOpenedKey(RegistryKey key) override;
  void CloseKey(RegistryKey key) override;

  // Setting up and looking at the state. Setting a value or adding a key creates the missing keys
  // above it; both do nothing under a root that does not exist or for a path that is not valid.
  void SetValue(uint32_t root, const std::string& path, const std::string& name,
                const std::string& data);
  void AddKey(uint32_t root, const std::string& path);
  bool HasKey(uint32_t root, const std::string& path) const;
  bool HasValue(uint32_t root, const std::string& path, const std::string& name) const;
  // Opening this key (read and write) fails from now on, as for a key the user may not write.
  void DenyAccess(uint32_t root, const std::string& path);
  // Listing this key's subkeys or values fails from now on with an error of its own.
  void FailListing(uint32_t root, const std::string& path);
  // Every key and value below the roots, sorted: a key as "HKCU\Software\App\", a value as
  // "HKCU\Software\App\Name=data" (the unnamed value as "HKCU\Software\App\=data").
  std::vector<std::string> Listing() const;
  // Keys currently open (not yet closed).
  size_t OpenHandleCount() const { return handles_.size(); }
  // Calls given a key that is not 0 and not open (closed already, or never given out), which
  // the system refuses with ERROR_INVALID_HANDLE.
  int invalidHandleUses = 0;

 private:
  struct Node {
    std::string name;                                         // as first written
    std::map<std::string, std::shared_ptr<Node>> subkeys;     // by upper-case name
    std::vector<std::pair<std::string, std::string>> values;  // name, data; in order
    Node* parent = nullptr;
    bool deleted = false;
    bool denied = false;
    bool listingFails = false;
  };

  static std::string Upper(const std::string& text);
  // The levels of a key path, or false for a path the system does not accept.
  static bool SplitPath(const std::string& path, std::vector<std::string>* levels);
  Node* Root(uint32_t root) const;
  Node* Find(uint32_t root, const std::string& path) const;
  Node* Create(uint32_t root, const std::string& path);
  Node* Opened(RegistryKey key) const;
  static std::vector<std::pair<std::string, std::string>>::iterator FindValue(
      Node* node, const std::string& name);
  void AddListing(const Node& node, const std::string& prefix,
                  std::vector<std::string>* lines) const;
  void Record(const std::string& call) {
    if (trace_) trace_->Record(call);
  }
  bool Fails(const char* function) { return InjectedFailure(trace_, function); }
  // Counts a use of a key that is not open; true when the key may be used.
  bool Usable(RegistryKey key);

  std::vector<std::shared_ptr<Node>> roots_;
  std::map<RegistryKey, std::shared_ptr<Node>> handles_;
  RegistryKey nextHandle_ = 0x100;
  Trace* trace_;
};

}  // namespace uninstall
