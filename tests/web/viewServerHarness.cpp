// The live range page's server on its own, for the browser tests: serves on
// a free loopback port, prints "port N", then simulates each JSON line read
// from standard input (a shot's inputs) and pushes it to the open pages,
// printing "published K" once it is handed over. Ends at the end of input.
#include <iostream>
#include <string>

#include "io/dataDirectory.h"
#include "page/rangeShot.h"
#include "io/viewRows.h"
#include "page/viewServer.h"
#include "commands/viewShot.h"

int main()
{
    using namespace arcwell::app;
    arcwell::Simulator simulator(loadTables(""));
    ViewServer server(0, "live harness");
    std::cout << "port " << server.port() << std::endl;
    std::size_t published = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) {
            continue;
        }
        const ViewRow view = viewRowOf(line, ++published);
        const ViewOutcome outcome = runViewShot(view, simulator);
        if (outcome.result) {
            const std::string name =
                view.name.empty() ? "shot " + std::to_string(published) : view.name;
            server.publish(
                rangeShotJson({name, view.club, view.published, view.clubData}, outcome.launch, outcome.conditions, *outcome.result));
        } else {
            server.publishError(outcome.error);
        }
        std::cout << "published " << published << std::endl;
    }
}
