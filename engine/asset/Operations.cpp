/*
 * Lets a scenario call operations and read state on components by type and name. Arguments arrive
 * as JSON, objects among them are looked up by path or template, and each lookup walks from the
 * component's own type up through its bases. Failures come back as false with a text for the
 * caller instead of being thrown.
 */
#include "engine/asset/Operations.h"

#include "engine/core/Engine.h"

namespace engine {

bool ReadObjectArg(GameObject*& out, const Json& j, std::string& error) {
    out = nullptr;
    if (j.is_null()) return true;
    if (j.is_string()) {
        // No error text is set here or at the end, so ReadArgs reports that the argument has the
        // wrong form.
        if (!Engine::HasCurrent()) return false;
        out = Engine::Current().FindByPath(j.get<std::string>());
        if (!out) error = "no object " + j.get<std::string>();
        return out != nullptr;
    }
    if (j.is_object() && j.contains("asset")) {
        ReadContext ctx;
        out = LoadTemplateRef(j, ctx);
        if (!out) error = "no template " + j["asset"].dump();
        return out != nullptr;
    }
    return false;
}

OperationRegistry& OperationRegistry::Get() {
    static OperationRegistry registry;
    return registry;
}

TypeOperations& OperationRegistry::For(const std::string& type) {
    // Creates the entry on first use. Map nodes do not move, so the reference a builder keeps
    // stays valid while other types are added.
    TypeOperations& ops = byType_[type];
    ops.type = type;
    return ops;
}

const TypeOperations* OperationRegistry::Find(const std::string& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &it->second;
}

std::vector<const TypeOperations*> OperationRegistry::Chain(const Component& c) const {
    std::vector<const TypeOperations*> out;
    for (const TypeInfo* t = ComponentRegistry::Get().FindFor(c); t; t = t->base)
        if (const TypeOperations* ops = Find(t->name)) out.push_back(ops);
    return out;
}

bool OperationRegistry::Call(Component& c, const std::string& name, const Json& args, Json& result, bool& returns,
                             std::string& error) const {
    // Anything but an array counts as no arguments, so null can call an operation that takes none.
    const Json list = args.is_array() ? args : Json::array();
    bool named = false;
    for (const TypeOperations* ops : Chain(c)) {
        auto [first, last] = ops->operations.equal_range(name);
        for (auto it = first; it != last; ++it) {
            named = true;
            // A wrong count only moves on to the next overload, including those of base types.
            // Once the count fits, a bad argument ends the call without trying further overloads.
            if (it->second.arity != list.size()) continue;
            returns = it->second.returns;
            std::string why;
            if (!it->second.invoke(c, list, result, why)) {
                error = ops->type + "." + name + ": " + why;
                return false;
            }
            return true;
        }
    }
    error = named ? "no operation " + name + " takes " + std::to_string(list.size()) + " arguments"
                  : "no operation " + name;
    return false;
}

bool OperationRegistry::Read(Component& c, const std::string& name, Json& out) const {
    for (const TypeOperations* ops : Chain(c)) {
        auto it = ops->readables.find(name);
        if (it == ops->readables.end()) continue;
        out = it->second(c);
        return true;
    }
    return false;
}

Component* OperationRegistry::Singleton(const std::string& type, bool create) const {
    const TypeOperations* ops = Find(type);
    if (!ops) return nullptr;
    const auto& get = create ? ops->instance : ops->live;
    // Null for a type that has no singleton functions.
    return get ? get() : nullptr;
}

}  // namespace engine
