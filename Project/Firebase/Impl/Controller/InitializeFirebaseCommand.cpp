/*
 * Brings in the Firebase features at the moment the Ready notice is handled.
 */
#include "Project/Firebase/Impl/Controller/InitializeFirebaseCommand.h"

#include "Project/Firebase/FirebaseExtension.h"

namespace Project::Firebase {

void InitializeFirebaseCommand::Execute() {
    InstallExtension<FirebaseExtension>();
}

}  // namespace Project::Firebase
