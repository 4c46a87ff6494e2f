#include "frame.h"
#include "orderentry.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new OrderEntry; };
    setup.clientWidthTwips = 11400;
    setup.clientHeightTwips = 9900;
    return runProgram(argc, argv, setup);
}
