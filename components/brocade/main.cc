// Entry point of the executable "fcbootfw-brocade": builds the Brocade
// component, reads the command line and runs it; the result is the exit
// status (1 done, 3 nothing done, 7 failed).
#include "components/brocade/brocade_component.h"
#include "framework/entry.h"

int main(int argc, char** argv) { return ComponentMain<BrocadeComp::CComponent>(argc, argv); }
