#include "frame.h"
#include "workticket.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new WorkTicket; };
    setup.clientWidthTwips = 12000;
    setup.clientHeightTwips = 7200;
    return runProgram(argc, argv, setup);
}
