#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace zd {

// Lends out copies of one template made when the scene starts, so short-lived visuals (burst
// effects, aim markers) create no objects during play. A copy is free while it is not active
// in the scene; a borrower activates it and returns it by deactivating it.
class ObjectPooler : public Component {
  public:
    TemplatePtr objectPrefab;
    int poolSize = 20;
    bool shouldGrow = true;
    std::vector<GameObject*> pooledObjects;  // in order of creation

    // The first free copy. When every copy is lent out this returns null, and (if the pool may
    // grow) adds one free copy that the next request gets.
    GameObject* GetObject();

  protected:
    void Start() override;

  private:
    GameObject* AddCopy();
};

}  // namespace zd
