/*
 * Starts the control master program with its main screen in a maximised main window.
 */
#include "controlmaster.h"
#include "frame.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new ControlMaster; };
    setup.maximised = true;
    return runProgram(argc, argv, setup);
}
