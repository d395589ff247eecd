#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/net/HttpTypes.h"
#include "engine/scene/Scene.h"

namespace app {
struct AppState;
}
namespace eng {
class Group;
class Image;
class ScrollView;
class Text;
}  // namespace eng

namespace menus {

/// "more": a scrolling grid of the maker's other games, listed by the
/// house-advert service; a tap on an icon opens the game's store page.
/// Icons are kept in the temporary directory and reused on later visits.
class MoreScene final : public eng::Scene {
public:
    explicit MoreScene(app::AppState& app);
    ~MoreScene() override;
    MoreScene(const MoreScene&) = delete;
    MoreScene& operator=(const MoreScene&) = delete;

    static constexpr const char* kErrorText =
        "Oops! Cannot load the page. Please make sure you have a active data connection";

private:
    void onList(const eng::HttpResponse& answer);
    void addRecord(const std::string& record);
    void showIcon(const std::string& storeId, const std::string& file, double entranceDelayMs);
    void showError();
    void close();
    void cancelDownloads();

    app::AppState& m_app;
    double m_builtMs = 0;
    bool m_closing = false;
    int m_column = 0;
    int m_row = 0;

    eng::Image* m_close = nullptr;
    eng::ScrollView* m_list = nullptr;
    eng::Image* m_loading = nullptr;
    eng::Group* m_error = nullptr;
    std::vector<eng::Image*> m_icons;
    std::vector<eng::RequestId> m_inFlight;  ///< the list request and picture downloads
    eng::TimerId m_closeTimer = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace menus
