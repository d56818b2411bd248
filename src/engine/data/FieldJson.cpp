/*
 * Passes one field callback to a JSON reader or writer, so reading, writing and copying share the
 * same field declarations. ReadFieldsJson parses the whole text before touching a field, so a
 * syntax error changes nothing; fields read before a later problem are not rolled back.
 */
#include "engine/data/FieldJson.h"

#include "engine/core/Scene.h"
#include "engine/data/detail/FieldReader.h"

namespace engine {

SceneObject* SceneScope::Find(std::string_view path) const {
    return scene_.FindPath(path);
}

bool ReadFieldsJson(std::string_view text, const FieldsFn& fields, DataErrors& errors,
                    const FieldReadOptions& options) {
    data::Json doc;
    if (!data::ParseJson(text, options.file, doc, errors))
        return false;
    data::ReadContext ctx;
    ctx.file = options.file;
    ctx.errors = &errors;
    ctx.objects = options.objects;
    ctx.assets = options.assets;
    ctx.strict = options.unknownFieldsAreErrors;
    data::ReadRecord(doc, options.pointer, ctx, fields, options.className);
    return !ctx.failed;
}

std::string WriteFieldsJson(const FieldsFn& fields, int indent) {
    data::WriteContext ctx;
    return data::WriteRecord(fields, ctx).dump(indent);
}

void CopyFields(const FieldsFn& from, const FieldsFn& to) {
    std::vector<EngineObject*> table;
    data::WriteContext wctx;
    // Both contexts share this table, so references keep their targets without an ObjectScope to
    // look up paths. It must live until ReadRecord returns.
    wctx.refTable = &table;
    const data::Json doc = data::WriteRecord(from, wctx);
    DataErrors errors;
    data::ReadContext rctx;
    rctx.file = "<copy>";
    rctx.errors = &errors;
    rctx.refTable = &table;
    data::ReadRecord(doc, "", rctx, to);
    errors.Log();
}

}  // namespace engine
