// Entry point of the executable "fcbootfw-qlogic": builds the QLogic
// component, reads the command line and runs it; the result is the exit
// status (1 done, 3 nothing done, 7 failed, or the flash tool's own code).
#include "components/qlogic/qlogic_component.h"
#include "framework/entry.h"

int main(int argc, char** argv) { return ComponentMain<QLogicComp::CComponent>(argc, argv); }
