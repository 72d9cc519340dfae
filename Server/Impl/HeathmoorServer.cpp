#include "Server/Impl/HeathmoorServer.h"

#include "Platform/Storage/FileSystem.h"
#include "Server/Impl/Broker/BrokerRoutes.h"
#include "Server/Impl/Chat/ChatRoutes.h"
#include "Server/Impl/Content/ContentRoutes.h"
#include "Server/Impl/Game/CompetitionRoutes.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"
#include "Server/Impl/Game/GameReply.h"
#include "Server/Impl/RouteReplies.h"
#include "Server/Impl/Stats/StatsServer.h"
#include "Server/Impl/Store/StoreRoutes.h"
#include "Server/Impl/Testing/AccountTestRoutes.h"
#include "Server/Impl/Testing/MessageTestRoutes.h"

#include <httplib.h>

#include <sys/socket.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <system_error>
#include <thread>

namespace Server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough workers that a client with many transfers in flight (each on its own keep-alive
// connection) is not left queueing behind idle connections.
constexpr std::size_t kWorkerThreads = 64;
constexpr std::size_t kKeepAliveRequests = 1000;
// The largest form a game script takes. httplib reads a form body itself only up to 8 KiB; a
// support request carries the client's whole log in one field (bounded again by its action), so
// the scripts read their bodies themselves.
constexpr std::size_t kMaxScriptBody = 48u << 20;

// The reply's status line and headers go out, then the connection closes before the promised
// body: the client sees the transfer break off.
void DropConnection(httplib::Response& res) {
    res.set_content_provider(1024, kJsonContent,
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

}  // namespace

struct HeathmoorServer::Impl {
    explicit Impl(ServerOptions o) : options(std::move(o)), state(options), game(state) {}

    ServerOptions options;
    ServerState state;
    Testing::TestControl control;
    Game::GameRouter game;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> listenEnded = false;
    int listenSocket = -1;
    int port = 0;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    void Wait(double seconds) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    }

    // True when the fault settles the reply; a delay alone lets the request be answered as usual.
    bool ApplyFault(const Testing::FaultRule& fault, httplib::Response& res) {
        if (fault.delaySeconds > 0) Wait(fault.delaySeconds);
        if (fault.drop) {
            DropConnection(res);
        } else if (fault.error) {
            const auto& e = *fault.error;
            WriteReply(res, Game::ErrorReply(e.code, e.message, e.responseName, e.customMessage,
                                             fault.status.value_or(200)));
        } else if (fault.status) {
            res.status = *fault.status;
            res.set_content(fault.body, "text/plain; charset=utf-8");
        } else {
            return false;
        }
        return true;
    }

    // Every server's requests pass here first: recorded for the tests, then a planned fault for
    // the action (or the content path), if any. True when the fault has settled the reply; a
    // fault that damages the body is handed back through `damage`, and a game action's "handled"
    // drop through `afterwards`, to cut the reply once the action has run.
    bool Intercept(const httplib::Request& req, httplib::Response& res, const char* server,
                   const std::string& action, const std::optional<Platform::Http::FormFields>& fields,
                   const std::string& contentPath = {}, Testing::BodyDamage* damage = nullptr,
                   std::optional<Testing::FaultRule>* afterwards = nullptr) {
        control.Record({0, server, req.method, req.path, action, fields});
        const auto fault = control.TakeFault(action, contentPath);
        if (fault && damage) *damage = fault->damage;
        if (fault && fault->handled && afterwards) {
            *afterwards = fault;
            return false;
        }
        return fault && ApplyFault(*fault, res);
    }

    // The intercept of a server whose routes run their action themselves: a "handled" drop cuts
    // the reply once the route has written it.
    Server::RouteIntercept InterceptFor(const char* server) {
        return [this, server](const httplib::Request& req, httplib::Response& res, const std::string& action,
                              const std::optional<Platform::Http::FormFields>& fields) {
            std::optional<Testing::FaultRule> afterwards;
            if (Intercept(req, res, server, action, fields, {}, nullptr, &afterwards)) return Interception(true);
            if (!afterwards) return Interception(false);
            return Interception(false, [this, &res, fault = *afterwards] {
                res.body.clear();
                ApplyFault(fault, res);
            });
        };
    }

    void GameScript(const httplib::Request& req, httplib::Response& res) {
        const std::string script = req.matches[1];
        if (!Game::GameRouter::IsScript(script)) {
            WriteReply(res, Game::ErrorReply(Game::ErrorCode::kUnknownScript,
                                             "Unknown script \"" + script + "\"", {}, {}, 404));
            return;
        }
        auto fields = Platform::Http::DecodeForm(req.body);
        std::string action;
        if (fields)
            for (const auto& [name, value] : *fields)
                if (name == "action") {
                    action = value;
                    break;
                }
        // The billing script's calls name no action: they are recorded and faulted as "billing".
        const std::string recorded = action.empty() && script == Game::Script::kBilling ? "billing" : action;
        std::optional<Testing::FaultRule> afterwards;
        if (Intercept(req, res, "game", recorded, fields, {}, nullptr, &afterwards)) return;
        if (req.method != "POST") {
            WriteReply(res, Game::ErrorReply(Game::ErrorCode::kMethodNotAllowed,
                                             "The game server takes form POSTs only", action, {}, 405));
            return;
        }
        WriteReply(res, game.Handle(script, fields));
        if (afterwards) {
            res.body.clear();  // the action has run; the client sees its reply break off
            ApplyFault(*afterwards, res);
        }
    }

    // The statistics server (Stats/StatsServer.h): recorded under its one action.
    void StatsPost(const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        const auto intercepted = InterceptFor("stats")(req, res, Stats::kAction, fields);
        if (intercepted) return;
        std::lock_guard lock(state.mutex);
        WriteReply(res, Stats::HandleStats(state, fields));
    }

    // The static content routes (Content/ContentRoutes.h).
    void ContentGet(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        Testing::BodyDamage damage = Testing::BodyDamage::None;
        if (Intercept(req, res, "content", path, std::nullopt, path, &damage)) return;
        const auto found = Content::Resolve(Content::ContentFolder(), path);
        if (found.status != Content::ContentStatus::Found) {
            res.status = found.status == Content::ContentStatus::Refused ? 403 : 404;
            res.set_content(found.status == Content::ContentStatus::Refused ? "refused" : "not found",
                            "text/plain");
            return;
        }
        const auto bytes = Platform::Storage::ReadFile(found.file);
        if (!bytes) {
            res.status = 500;
            res.set_content("cannot read the file", "text/plain");
            return;
        }
        res.set_content(Testing::DamageBody(*bytes, damage), Content::ContentType(found.file));
    }

    void AddRoutes() {
        const char* scriptPattern = R"(/(?:.*/)?([^/]+\.php))";
        http.Post(scriptPattern, [this](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& content) {
            httplib::Request whole = req;
            bool fits = true;
            content([&](const char* data, std::size_t length) {
                fits = whole.body.size() + length <= kMaxScriptBody;
                if (fits) whole.body.append(data, length);
                return fits;
            });
            if (!fits) {
                WriteReply(res, Game::ErrorReply("BAD_PARAMETER", "The form is too large", {}, {}, 413));
                return;
            }
            GameScript(whole, res);
        });
        http.Get(scriptPattern,
                 [this](const httplib::Request& req, httplib::Response& res) { GameScript(req, res); });

        Broker::AddBrokerRoutes(http, state, InterceptFor("broker"));
        Chat::AddChatRoutes(http, state, InterceptFor("chat"));
        Game::AddCompetitionRoutes(http, state);
        http.Post("/stats/", [this](const httplib::Request& req, httplib::Response& res) { StatsPost(req, res); });
        http.Get("/_test/stats/events", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(state.mutex);
            res.set_content(state.Part<Stats::StatsLog>().Json(), kJsonContent);
        });
        Store::AddStoreRoutes(http, state, InterceptFor("store"), [this](double seconds) { Wait(seconds); });
        http.Get(R"(/content/(.*))",
                 [this](const httplib::Request& req, httplib::Response& res) { ContentGet(req, res); });

        http.Get("/_test/requests", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(control.RequestsJson(), kJsonContent);
        });
        // The reset takes no body, and a bare "curl -X POST" sends no length either. Read as a stream,
        // so a request without Content-Length is answered at once: the plain handler would wait for a
        // body up to the end of the connection and answer an empty 400. A body that was announced is
        // still read to its end, so the connection stays usable.
        http.Post("/_test/reset", [this](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& content) {
            if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
                content([](const char*, std::size_t) { return true; });
            control.Reset();
            {
                std::lock_guard lock(state.mutex);
                state.Reseed();
            }
            WriteControl(res, 200);
        });
        Testing::AddAccountTestRoutes(http, state);
        Testing::AddMessageTestRoutes(http, state);
        Game::AddPromoTestRoutes(http, state);
        http.Post("/_test/fault", [this](const httplib::Request& req, httplib::Response& res) {
            const auto fields = Platform::Http::DecodeForm(req.body);
            std::string error = "the body is not a well-formed form";
            const auto rule = fields ? Testing::ParseFaultRule(*fields, error) : std::nullopt;
            if (!rule) return WriteControl(res, 400, error);
            control.AddFault(*rule);
            WriteControl(res, 200);
        });
        http.Post("/_test/fault/clear", [this](const httplib::Request& req, httplib::Response& res,
                                               const httplib::ContentReader& content) {
            if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
                content([](const char*, std::size_t) { return true; });
            control.ClearFaults();
            WriteControl(res, 200);
        });
        http.set_exception_handler(
            [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
                std::string what = "unknown error";
                try {
                    std::rethrow_exception(ep);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                std::cerr << "heathmoor-server: " << req.method << " " << req.path << " failed: " << what
                          << std::endl;
                WriteReply(res, Game::ErrorReply(Game::ErrorCode::kInternalError, what, {}, {}, 500));
            });
    }
};

HeathmoorServer::HeathmoorServer(ServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {
    _impl->http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    _impl->http.set_keep_alive_max_count(kKeepAliveRequests);
    // Replies go out as headers and body in two writes: without this each one waits for the
    // client's delayed acknowledgement.
    _impl->http.set_tcp_nodelay(true);
    _impl->http.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        _impl->listenSocket = sock;
    });
    _impl->AddRoutes();
}

HeathmoorServer::~HeathmoorServer() {
    Stop();
}

bool HeathmoorServer::Start(std::string* error) {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (_impl->thread.joinable()) return fail("the server is running already");
    if (!_impl->options.stateDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(_impl->options.stateDir, ec);
        if (ec || !std::filesystem::is_directory(_impl->options.stateDir))
            return fail("cannot use the state folder " + _impl->options.stateDir.string() + ": " +
                        (ec ? ec.message() : "not a folder"));
    }
    // The game server's data, secrets and accounts are read now, so that a bad file stops the
    // start instead of failing the first calls.
    try {
        std::lock_guard lock(_impl->state.mutex);
        Game::LoadGameServerState(_impl->state);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const int wanted = _impl->options.port;
    if (wanted < 0 || wanted > 65535) return fail("port " + std::to_string(wanted) + " is out of range");
    const int port = wanted == 0 ? _impl->http.bind_to_any_port(kLoopback)
                                 : (_impl->http.bind_to_port(kLoopback, wanted) ? wanted : -1);
    if (port <= 0) return fail("cannot listen on " + std::string(kLoopback) + ":" + std::to_string(wanted));
    // The library listens with a backlog of 5; a client opening dozens of connections at once
    // would see some of them wait a second for a retried handshake.
    if (_impl->listenSocket >= 0) ::listen(_impl->listenSocket, SOMAXCONN);
    _impl->port = port;
    {
        std::lock_guard lock(_impl->state.mutex);
        _impl->state.baseUrl = BaseUrl();
    }
    {
        std::lock_guard lock(_impl->stopMutex);
        _impl->stopping = false;
    }
    _impl->listenEnded = false;
    _impl->thread = std::thread([this] {
        _impl->http.listen_after_bind();
        _impl->listenEnded = true;
    });
    // Stop() only reaches a server that has begun listening, so wait for that here.
    while (!_impl->http.is_running() && !_impl->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (_impl->listenEnded) {
        _impl->thread.join();
        return fail("the server stopped as it started");
    }
    return true;
}

void HeathmoorServer::Stop() {
    if (!_impl->thread.joinable()) return;
    {
        std::lock_guard lock(_impl->stopMutex);
        _impl->stopping = true;
    }
    _impl->stopSignal.notify_all();
    _impl->http.stop();
    _impl->thread.join();
}

int HeathmoorServer::Port() const {
    return _impl->port;
}

std::string HeathmoorServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port) + "/";
}

Testing::TestControl& HeathmoorServer::Control() {
    return _impl->control;
}

Game::GameRouter& HeathmoorServer::GameServer() {
    return _impl->game;
}

ServerState& HeathmoorServer::State() {
    return _impl->state;
}

}  // namespace Server
