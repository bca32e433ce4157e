// The game and its script-extender host, for proving Tessaryn.dll unchanged
// under Wine: run from a game folder holding Data\SFSE\Plugins\Tessaryn.dll.
//
//   tessaryn-sim SCENARIO

#include "GameImage.h"
#include "GameWorld.h"
#include "Report.h"
#include "Scenario.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tessaryn-sim SCENARIO\n");
        return 2;
    }
    std::vector<sim::Step> steps;
    std::string error;
    if (!sim::ReadScenario(argv[1], steps, error))
    {
        std::fprintf(stderr, "tessaryn-sim: %s\n", error.c_str());
        return 2;
    }
    if (!sim::GameImage::Prepare())
        return 3;
    sim::GameImage::LayOutSites(sim::ImageVariant::Matching);
    sim::GameWorld::Instance().Install();
    return sim::RunScenario(steps);
}
