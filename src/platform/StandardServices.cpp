/*
 * Settles the folder defaults, then registers resources, preferences and files with the runtime.
 */
#include "platform/StandardServices.h"

#include <memory>

#include "platform/FileKeyValueStore.h"
#include "platform/FileSystem.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace zd {

void StandardServices::Install(Runtime& runtime, const Options& options) {
    std::string resourceRoot = Resources::FindRoot(options.exeDir);
    // The fallbacks chain, so their order matters: an empty persistent folder takes the app data
    // folder, which itself may have become the resource root.
    std::string appData = options.defaultAppDataDir.empty() ? resourceRoot : options.defaultAppDataDir;
    std::string persistent = options.defaultPersistentDir.empty() ? appData : options.defaultPersistentDir;
    // Resolved before the stores because the preferences path is built from its persistent folder.
    auto files = std::make_shared<FileSystem>(FileSystem::Resolve(options.dataDir, persistent, appData));
    runtime.SetService<Resources>(std::make_shared<Resources>(resourceRoot));
    if (options.memoryStore)
        runtime.SetService<IKeyValueStore>(std::make_shared<MemoryKeyValueStore>());
    else
        runtime.SetService<IKeyValueStore>(
            std::make_shared<FileKeyValueStore>(files->PersistentDataPath() + "/" + kPreferencesFile));
    runtime.SetService<FileSystem>(files);
}

}  // namespace zd
