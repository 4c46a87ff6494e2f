#include "frame.h"
#include "scheduler.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new Scheduler; };
    setup.clientWidthTwips = 14160;
    setup.clientHeightTwips = 8160;
    return runProgram(argc, argv, setup);
}
