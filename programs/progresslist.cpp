/*
 * Runs the program with a maximised ProgressList main screen and screenOpensDatabase set.
 */
#include "frame.h"
#include "progresslist.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new ProgressList(true); };
    setup.maximised = true;
    setup.screenOpensDatabase = true;
    return runProgram(argc, argv, setup);
}
