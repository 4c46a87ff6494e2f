/*
 * Starts the product master program with its main screen in a client area of 10395 by 8700 twips.
 */
#include "frame.h"
#include "productmaster.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new ProductMaster; };
    setup.clientWidthTwips = 10395;
    setup.clientHeightTwips = 8700;
    return runProgram(argc, argv, setup);
}
