#include "app/scenario/Recording.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/scenario/ScriptParser.h"
#include "engine/io/Log.h"

namespace scenario {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kVersion = 1;

const char* PointerName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::PointerDown:
            return "down";
        case InputEvent::Kind::PointerMove:
            return "move";
        default:
            return "up";
    }
}

Json ToJson(const InputEvent& event) {
    Json json = {{"frame", event.frame}};
    switch (event.kind) {
        case InputEvent::Kind::Screen:
            json["screen"] = {event.size.x, event.size.y};
            break;
        case InputEvent::Kind::Set:
            json["set"] = Json::parse(event.set->source);
            break;
        default:
            json["pointer"] = PointerName(event.kind);
            json["x"] = event.position.x;
            json["y"] = event.position.y;
            json["id"] = event.pointerId;
            break;
    }
    return json;
}

InputEvent::Kind PointerKind(const std::string& name) {
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove,
                            InputEvent::Kind::PointerUp}) {
        if (name == PointerName(kind)) {
            return kind;
        }
    }
    throw std::runtime_error("unknown pointer event '" + name + "'");
}

InputEvent FromJson(const Json& json, int previousFrame) {
    InputEvent event;
    event.frame = json.at("frame").get<int>();
    if (event.frame < previousFrame) {
        throw std::runtime_error("frames out of order");
    }
    if (json.contains("screen")) {
        event.kind = InputEvent::Kind::Screen;
        event.size = {json.at("screen").at(0).get<int>(), json.at("screen").at(1).get<int>()};
    } else if (json.contains("set")) {
        event.kind = InputEvent::Kind::Set;
        ScriptParser::SetResult parsed = ScriptParser::ParseSet(json.at("set").dump());
        if (!parsed.action) {
            throw std::runtime_error(parsed.error.Describe());
        }
        event.set = std::move(parsed.action);
    } else {
        event.kind = PointerKind(json.at("pointer").get<std::string>());
        event.position = {json.at("x").get<float>(), json.at("y").get<float>()};
        event.pointerId = json.value("id", 0);
    }
    return event;
}

Recording FromJson(const Json& json) {
    if (json.at("version").get<int>() != kVersion) {
        throw std::runtime_error("version " + json.at("version").dump() + " is not " +
                                 std::to_string(kVersion));
    }
    Recording recording;
    recording.scene = json.at("scene").get<std::string>();
    recording.seed = json.at("seed").get<std::uint64_t>();
    if (!json.at("fixedDt").is_null()) {
        recording.fixedDt = json.at("fixedDt").get<double>();
    }
    recording.frames = json.at("frames").get<int>();
    if (recording.frames < 0) {
        throw std::runtime_error("a negative frame count");
    }
    recording.adOverlay = json.value("adOverlay", false);
    if (!recording.fixedDt) {
        recording.frameDeltas = json.at("frameDeltas").get<std::vector<double>>();
        if (static_cast<int>(recording.frameDeltas.size()) != recording.frames) {
            throw std::runtime_error("frameDeltas must hold one delta per frame");
        }
    }
    int index = 0;
    for (const Json& event : json.at("events")) {
        try {
            const int previous = recording.events.empty() ? 0 : recording.events.back().frame;
            recording.events.push_back(FromJson(event, previous));
        } catch (const std::exception& failure) {
            throw std::runtime_error("event " + std::to_string(index) + ": " + failure.what());
        }
        ++index;
    }
    return recording;
}

}  // namespace

double Recording::FrameDelta(int frame) const {
    if (fixedDt) {
        return *fixedDt;
    }
    return frame >= 0 && frame < static_cast<int>(frameDeltas.size())
               ? frameDeltas[static_cast<std::size_t>(frame)]
               : 0.0;
}

bool Recording::Save(const std::filesystem::path& file) const {
    Json json = {{"version", kVersion}, {"scene", scene},   {"seed", seed},
                 {"fixedDt", nullptr},  {"frames", frames}, {"adOverlay", adOverlay}};
    if (fixedDt) {
        json["fixedDt"] = *fixedDt;
    } else {
        json["frameDeltas"] = frameDeltas;
    }
    // One event a line: a recording reads (and diffs) like a log of the run's input.
    std::string text = json.dump();
    text.pop_back();
    text += ",\"events\":[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        text += (i ? ",\n" : "\n") + ToJson(events[i]).dump();
    }
    text += "\n]}\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        engine::Log::Error("Recording: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read '" + file.string() + "'";
        return std::nullopt;
    }
    try {
        return FromJson(Json::parse(std::string(std::istreambuf_iterator<char>(in), {})));
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

}  // namespace scenario
