#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/data/BaseVO.h"
#include "game/data/TextAsset.h"

// A data table made of every JSON document of one folder under "Data/", by file name.
// Looking up a file that was not loaded is logged and reads as empty, except in
// GetDatasByName<T>(file_name), which answers nothing.
class BaseMutilVO {
public:
    virtual ~BaseMutilVO() = default;

    template <class T>
    T GetData(const std::string& type, int level) const {
        return File(type).GetData<T>(level);
    }
    template <class T>
    T GetDataByName(const std::string& file_name) const {
        return File(file_name).GetData<T>();
    }
    std::vector<int> GetDataIntArray(const std::string& file_name) const;
    template <class T>
    std::optional<std::vector<T>> GetDatasByName(const std::string& file_name) const {
        const auto found = dic_Data.find(file_name);
        if (found == dic_Data.end()) {
            return std::nullopt;
        }
        return found->second->GetDatas<T>();
    }
    std::string GetDataByName(const std::string& file_name, const std::string& key) const;
    template <class T>
    T GetDataByName(const std::string& file_name, const std::string& key) const {
        return File(file_name).GetData<T>(key);
    }
    template <class T>
    std::vector<T> GetDatasByName(const std::string& file_name, const std::string& key) const {
        return File(file_name).GetDatas<T>(key);
    }
    template <class T>
    std::vector<T> GetDatasByName(const std::string& file_name, const std::string& key_parent,
                                  const std::string& key) const {
        return File(file_name).GetDatas<T>(key_parent, key);
    }
    std::vector<std::string> GetKeys(const std::string& file_name) const;
    std::vector<std::string> GetKeys(const std::string& file_name, const std::string& key) const;

    // The documents by file name without extension.
    std::map<std::string, std::unique_ptr<BaseVO>> dic_Data;

protected:
    // Reads every text resource of "Data/" + dataName into a `T` (BaseVO or a subclass). A
    // file that is not JSON is left out; of two files with one name the first is kept.
    template <class T>
    void LoadData(const std::string& dataName) {
        for (auto& [name, text] : engine::Resources::LoadAllText("Data/" + dataName)) {
            auto document = std::make_unique<T>();
            if (document->LoadData(TextAsset{name, std::move(text)})) {
                Add(name, std::move(document));
            }
        }
    }
    template <class T>
    void LoadDataByDirectories(const std::string& dataName) {
        LoadData<T>(dataName);
    }

private:
    void Add(const std::string& name, std::unique_ptr<BaseVO> document);
    const BaseVO& File(const std::string& file_name) const;
};
