/*
 * Starts the Firebase check and takes down what followed from it. The command is bound before the
 * service is added, because registering the service starts the check whose Ready notice needs that
 * command.
 */
#include "Project/Firebase/FirebaseDependencyExtension.h"

#include "Project/Firebase/API/FirebaseDependencyService.h"
#include "Project/Firebase/API/FirebaseNoticeKey.h"
#include "Project/Firebase/FirebaseExtension.h"
#include "Project/Firebase/Impl/Controller/InitializeFirebaseCommand.h"

namespace Project::Firebase {

void FirebaseDependencyExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<InitializeFirebaseCommand>(FirebaseNoticeKey::Ready)
        .AddService<FirebaseDependencyService>();
}

void FirebaseDependencyExtension::CleanUp() {
    // The features exist only if Ready was handled, so their presence is tested first.
    if (RequireFacade().HasExtension(Quillon::TypeKey::Of<FirebaseExtension>()))
        RemoveExtension<FirebaseExtension>();
    Extension::CleanUp();
}

}  // namespace Project::Firebase
