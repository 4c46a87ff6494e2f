/*
 * Starts the load chart screen maximised, with screenOpensDatabase set for it.
 */
#include "frame.h"
#include "loadchart.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new LoadChart; };
    setup.maximised = true;
    setup.screenOpensDatabase = true;
    return runProgram(argc, argv, setup);
}
