/*
 * Starts the calendar program with the holiday screen in EndProgram mode, in a client area of 8430
 * by 8565 twips.
 */
#include "frame.h"
#include "holiday.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new Holiday(Holiday::EndMode::EndProgram); };
    setup.clientWidthTwips = 8430;
    setup.clientHeightTwips = 8565;
    return runProgram(argc, argv, setup);
}
