namespace Server {
const char* Version() { return "0"; }
}  // namespace Server
