/*
 * Ties the facade's lifetime to the root component: obtained and started on root start, removed on
 * quit.
 */
#include "Project/ProjectMain.h"

#include "Project/ProjectFacade.h"

namespace Project {

void ProjectMain::OnRootStart() {
    auto facade = Quillon::Patterns::Facade::GetOrNewCore<ProjectFacade>();
    facade->Start(shared_from_this());
}

void ProjectMain::OnRootQuit() {
    Quillon::Patterns::Facade::RemoveCore<ProjectFacade>();
}

}  // namespace Project
