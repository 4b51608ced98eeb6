#include "catalogue_json.h"

#include "code_page.h"
#include "json_text.h"

namespace pixhost {

namespace {

// Builds "{"key": value, ...}" by appending (GCC 12 misreads long chains of + on strings).
class JsonObject {
  public:
    JsonObject& Raw(std::string_view key, std::string_view json) {
        if (text_.size() > 1) text_ += ", ";
        text_ += JsonQuoted(key);
        text_ += ": ";
        text_ += json;
        return *this;
    }
    JsonObject& Text(std::string_view key, std::string_view text) {
        return Raw(key, JsonQuoted(text));
    }
    JsonObject& Number(std::string_view key, int32_t value) {
        return Raw(key, std::to_string(value));
    }
    std::string Close() {
        text_ += "}";
        return text_;
    }

  private:
    std::string text_ = "{";
};

// The elements, one to a line at the indent, between brackets.
std::string Array(std::span<const std::string> elements, std::string_view indent) {
    if (elements.empty()) return "[]";
    std::string text = "[";
    for (size_t i = 0; i < elements.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += indent;
        text += elements[i];
    }
    text += "]";
    return text;
}

// Null where the table has no English name.
JsonObject& EnglishName(JsonObject& object, const std::string& name) {
    return name.empty() ? object.Raw("englishName", "null") : object.Text("englishName", name);
}

std::string ParamJson(const PluginParam& param) {
    JsonObject object;
    return EnglishName(object, param.englishName)
        .Text("name", Cp932ToUtf8(param.name))
        .Number("minimum", param.minimum)
        .Number("maximum", param.maximum)
        .Number("default", param.defaultValue)
        .Text("minimumText", Cp932ToUtf8(param.minimumText))
        .Text("maximumText", Cp932ToUtf8(param.maximumText))
        .Text("defaultText", Cp932ToUtf8(param.defaultText))
        .Close();
}

std::string FilterJson(const PluginFilter& filter) {
    std::vector<std::string> params;
    for (const PluginParam& param : filter.params) params.push_back(ParamJson(param));
    JsonObject object;
    object.Number("index", filter.index);
    return EnglishName(object, filter.englishName)
        .Text("name", Cp932ToUtf8(filter.name))
        .Raw("parameters", Array(params, "      "))
        .Close();
}

}  // namespace

std::string PluginJson(const PluginLibrary& plugin) {
    std::vector<std::string> filters;
    for (const PluginFilter& filter : plugin.Filters()) filters.push_back(FilterJson(filter));
    return JsonObject().Text("name", plugin.name()).Raw("filters", Array(filters, "    ")).Close();
}

std::string MissingPluginJson(std::string_view name, std::string_view error) {
    return JsonObject().Text("name", name).Text("error", error).Close();
}

std::string CataloguesJson(std::span<const std::string> plugins) {
    return JsonObject().Raw("plugins", Array(plugins, "  ")).Close() + "\n";
}

}  // namespace pixhost
