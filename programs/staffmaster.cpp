/*
 * Runs the program with a StaffMaster screen, client area 9075 by 6840 twips.
 */
#include "frame.h"
#include "staffmaster.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new StaffMaster; };
    setup.clientWidthTwips = 9075;
    setup.clientHeightTwips = 6840;
    return runProgram(argc, argv, setup);
}
