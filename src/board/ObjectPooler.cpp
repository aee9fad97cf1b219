/*
 * Fills a pool with inactive copies at Start and lends the first inactive one; until a borrower
 * activates its copy, another request returns the same one.
 */
#include "board/ObjectPooler.h"

#include "platform/Runtime.h"

namespace zd {

void ObjectPooler::Start() {
    pooledObjects.clear();
    if (poolSize > 0) pooledObjects.reserve(static_cast<size_t>(poolSize));
    for (int k = 0; k < poolSize; ++k) AddCopy();
}

GameObject* ObjectPooler::GetObject() {
    for (GameObject* obj : pooledObjects)
        if (!obj->ActiveInHierarchy()) return obj;
    if (shouldGrow) AddCopy();
    return nullptr;
}

GameObject* ObjectPooler::AddCopy() {
    GameObject* copy = GetRuntime().Instantiate(objectPrefab);
    // A failed copy is not stored, so GetObject can dereference each entry.
    if (!copy) return nullptr;
    copy->SetActive(false);
    pooledObjects.push_back(copy);
    return copy;
}

}  // namespace zd
