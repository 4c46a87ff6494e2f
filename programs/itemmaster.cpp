/*
 * Starts the item master program with its main screen in a client area of 9600 by 7200 twips.
 */
#include "frame.h"
#include "itemmaster.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new ItemMaster; };
    setup.clientWidthTwips = 9600;
    setup.clientHeightTwips = 7200;
    return runProgram(argc, argv, setup);
}
