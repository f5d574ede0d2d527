// EmulexComp::CComponent: discovers adapters through the flash kit's query
// output and flashes them with the kit's script.
// Tests: tests/components/emulex/, tests/e2e/emulex_test.cc.
#ifndef COMPONENTS_EMULEX_EMULEX_COMPONENT_H_
#define COMPONENTS_EMULEX_EMULEX_COMPONENT_H_

#include "framework/base_component.h"

namespace EmulexComp {

class CComponent : public CBaseCmp {
 public:
  CComponent() = default;
  ~CComponent() override = default;
};

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_EMULEX_COMPONENT_H_
