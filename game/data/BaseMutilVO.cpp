/*
 * Forwards each lookup to the document that File() finds by name, so none of the callers here has
 * to test for a missing one.
 */
#include "game/data/BaseMutilVO.h"

#include "engine/io/Log.h"

using namespace engine;

std::vector<int> BaseMutilVO::GetDataIntArray(const std::string& file_name) const {
    return File(file_name).GetDataIntArray();
}

std::string BaseMutilVO::GetDataByName(const std::string& file_name, const std::string& key) const {
    return File(file_name).GetData(key);
}

std::vector<std::string> BaseMutilVO::GetKeys(const std::string& file_name) const {
    return File(file_name).GetKeys();
}

std::vector<std::string> BaseMutilVO::GetKeys(const std::string& file_name,
                                              const std::string& key) const {
    return File(file_name).GetKeys(key);
}

void BaseMutilVO::Add(const std::string& name, std::unique_ptr<BaseVO> document) {
    // emplace leaves an existing entry untouched and reports false; the later document is then
    // freed, not stored.
    if (!dic_Data.emplace(name, std::move(document)).second) {
        Log::Error("Data: two files are named '" + name + "' in one folder; the first is kept");
    }
}

const BaseVO& BaseMutilVO::File(const std::string& file_name) const {
    const auto found = dic_Data.find(file_name);
    if (found == dic_Data.end()) {
        // Static, because a reference to it is returned; one empty document serves every failed
        // lookup.
        static const BaseVO empty;
        Log::Error("Data: no file '" + file_name + "' in this table");
        return empty;
    }
    return *found->second;
}
