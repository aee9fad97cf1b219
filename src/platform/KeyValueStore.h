#pragma once
#include <cstdint>
#include <string>

namespace zd {

// The player's small persistent settings: 32-bit integers under text keys. Every write is
// kept at once; there is no flush to call.
class IKeyValueStore {
  public:
    virtual ~IKeyValueStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // How a value this process changed meets a change another process made to the same key in
    // the meantime (two games on one data folder). Without a rule the later save wins.
    enum class MergeRule {
        LATEST,   // the later save's value
        HIGHEST,  // the higher of the two: values that only grow never go down
        COUNT,    // both processes' additions (a counter), saturating at the integer's ends
    };
    // For every key that begins with `keyPrefix` (the longest matching prefix decides). A store
    // that no other process shares has nothing to merge and may ignore it.
    virtual void SetMergeRule(const std::string& keyPrefix, MergeRule rule) {
        (void)keyPrefix;
        (void)rule;
    }
};

}  // namespace zd
