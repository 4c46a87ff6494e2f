/*
 * Starts the process master program with its main screen in a client area of 9075 by 6840 twips.
 */
#include "frame.h"
#include "processmaster.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new ProcessMaster; };
    setup.clientWidthTwips = 9075;
    setup.clientHeightTwips = 6840;
    return runProgram(argc, argv, setup);
}
