// arcwell: golf shots from the command line, over the C++ API.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "arcwell/arcwell.hpp"
#include "commands/batchCommand.h"
#include "io/exitStatus.h"
#include "commands/optimizeCommand.h"
#include "commands/plotCommand.h"
#include "commands/serveCommand.h"
#include "commands/serveView.h"
#include "commands/shotCommand.h"
#include "commands/surfacesCommand.h"
#include "commands/viewCommand.h"

int main(int argc, char** argv)
{
    using namespace arcwell::app;

    CLI::App app{"Golf shot simulation from launch to rest: flight, hops and roll.", "arcwell"};
    app.require_subcommand(1);
    app.set_version_flag("--version", ARCWELL_VERSION);
    app.footer("Exit status: 0 done; 1 a shot could not be simulated, or the output could not\n"
               "be written; 2 bad input (the command line, a file, a value outside its limits,\n"
               "the data directory).\n"
               "Run `arcwell COMMAND --help` for a command's flags.");

    ShotCommand shot;
    BatchCommand batch;
    PlotCommand plot;
    ViewCommand view;
    ServeCommand serve;
    CLI::App* shotCommand = addShotCommand(app, shot);
    CLI::App* batchCommand = addBatchCommand(app, batch);
    CLI::App* plotCommand = addPlotCommand(app, plot);
    CLI::App* viewCommand = addViewCommand(app, view);
    CLI::App* serveCommand = addServeCommand(app, serve);
    ServeView serveView;
    addServeViewOptions(*serveCommand, serveView);
    SurfacesCommand surfaces;
    CLI::App* surfacesCommand = addSurfacesCommand(app, surfaces);
    OptimizeCommand optimize;
    CLI::App* optimizeCommand = addOptimizeCommand(app, optimize);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, successfully
        return app.exit(error) == 0 ? exitOk : exitBadInput;
    }

    try {
        if (shotCommand->parsed()) {
            runShot(shot, std::cout);
            return exitOk;
        }
        if (batchCommand->parsed()) {
            return runBatch(batch, std::cout, std::cerr);
        }
        if (plotCommand->parsed()) {
            return runPlot(plot, std::cout, std::cerr);
        }
        if (viewCommand->parsed()) {
            return runView(view, std::cerr);
        }
        if (serveCommand->parsed()) {
            return serveView.enabled ? runServeWithView(serve, serveView, std::cout, std::cerr)
                                     : runServe(serve, std::cout, std::cerr);
        }
        if (optimizeCommand->parsed()) {
            return runOptimize(optimize, std::cout);
        }
        if (surfacesCommand->parsed()) {
            runSurfaces(surfaces, std::cout);
            return exitOk;
        }
    } catch (const InputError& error) {
        std::cerr << "arcwell: " << error.what() << '\n';
        return exitBadInput;
    } catch (const arcwell::InvalidInput& error) {
        std::cerr << "arcwell: " << error.what() << '\n';
        return exitBadInput;
    } catch (const arcwell::OutOfRange& error) {
        std::cerr << "arcwell: " << error.what() << '\n';
        return exitBadInput;
    } catch (const arcwell::Error& error) {
        std::cerr << "arcwell: " << error.what() << '\n';
        return exitShotFailed;
    } catch (const std::exception& error) {
        std::cerr << "arcwell: " << error.what() << '\n';
        return exitShotFailed;
    }
    return exitBadInput;
}
