#include "frame.h"
#include "orderentry.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new OrderEntry; };
    setup.clientWidthTwips = 10395;
    setup.clientHeightTwips = 8700;
    return runProgram(argc, argv, setup);
}
