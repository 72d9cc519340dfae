#pragma once
// The payload of FlushData: the data name of a record's file and a copy of the record. A value
// record: the copy is taken when the notice is built, so later changes to the source do not alter
// what is written.
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/LocalStorage/API/DataRecord.h"

namespace Engine::LocalStorage {

struct FlushDataNotice {
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, DataObject>)
        FlushDataNotice(std::string fileName, const T& data)
        : FileName(std::move(fileName)), Data(data) {}
    FlushDataNotice(std::string fileName, DataObject data)
        : FileName(std::move(fileName)), Data(std::move(data)) {}

    std::string FileName;
    DataObject Data;
};
BOOST_DESCRIBE_STRUCT(FlushDataNotice, (), (FileName, Data))

// Traced as {FileName:"...", Data:{}}: the record itself is never written into the line.
ENGINE_TRACKED(FlushDataNotice)

}  // namespace Engine::LocalStorage
