/*
 * Keeps integers in an ordered map in memory. Reads do not insert: a missing key gives the
 * caller's default and stays missing, while SetInt creates or overwrites the entry.
 */
#include "platform/MemoryKeyValueStore.h"

namespace zd {

int32_t MemoryKeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second : defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int32_t value) {
    values[key] = value;
}
bool MemoryKeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}
void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
}
void MemoryKeyValueStore::DeleteAll() {
    values.clear();
}

}  // namespace zd
