#pragma once
#include <string>

namespace zd {

class Runtime;

// Puts the services every run needs into a runtime: the data folders (FileSystem), the
// preferences store (IKeyValueStore, one file in the persistent data folder) and the packaged
// resources. Backends add their own (audio device, ads, sharing).
class StandardServices {
  public:
    struct Options {
        std::string dataDir;               // --data-dir; empty: environment, then the defaults
        std::string defaultPersistentDir;  // the platform's preference folder
        std::string defaultAppDataDir;     // empty: the resource folder (a checkout run)
        std::string exeDir;                // where resources are looked for
        bool memoryStore = false;          // tests: keep preferences in memory only
    };
    static void Install(Runtime& runtime, const Options& options);
    static constexpr const char* kPreferencesFile = "prefs.json";
};

}  // namespace zd
