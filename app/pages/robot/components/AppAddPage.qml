// Adds an app to a community the user may manage bots in, with the permissions it asks for granted there
// (every one by default, each group narrowed in its sheet). A success opens the sheet that leads into the
// community; the button then reads "Added" for that community.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.Robot

Rectangle {
    id: page
    objectName: "appAddPage"
    readonly property alias model: add
    readonly property var app: add.app
    property var joined: ({})
    readonly property bool hasApp: app.appId !== undefined
    readonly property string communityName: {
        for (const c of add.communities) if (c.value === add.communityId) return c.label
        return ""
    }
    color: Theme.tokens.colors.background03
    Component.onCompleted: {
        const route = RobotPages.routeOf(page)
        add.initialCommunityId = route.initialCommunityId || ""
        add.source = route.source === undefined ? 1 : route.source
        if (route.appJson) add.appJson = route.appJson
        else add.botId = route.botId || ""
        add.start()
    }

    AddAppIntegrationModel {
        id: add
        onJoined: (communityId, communityName, welcomeChannelId) => {
            page.joined = { communityId: communityId, communityName: communityName, welcomeChannelId: welcomeChannelId }
            DialogHost.showSheet({ child: success, backgroundColor: Theme.tokens.colors.background02 })
        }
    }
    Component {
        id: success
        AddRobotSuccessSheet {
            appName: page.app.name || ""
            communityId: page.joined.communityId
            communityName: page.joined.communityName
            welcomeChannelId: page.joined.welcomeChannelId
        }
    }

    function chooseCommunity() {
        const items = add.communities.map(c => ({ title: c.label, value: c.value, icon: c.icon }))
        const result = ChoiceSheets.showSingleChoiceSheet({ items: items, title: Tr.wpiSelectCommunity,
                                                            selected: add.communityId, useCheckIcon: true })
        result.finished.connect(() => { if (result.hasValue) add.choose(String(result.value)) })
        return result
    }
    function chooseGroup(key) {
        const group = add.groups.find(g => g.key === key)
        if (!group) return null
        return ChoiceSheets.showMultiChoiceSheet({
            title: group.title, fitHeight: false,
            items: group.rows.map(r => ({ title: r.title, value: r.permission })),
            selected: group.rows.filter(r => r.on).map(r => r.permission),
            onChangeListener: (values) => {
                const now = add.groups.find(g => g.key === key)
                for (const r of now.rows)
                    if (r.on !== values.includes(r.permission)) add.togglePermission(r.permission)
            } })
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.wpiAddApp
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Column {
        objectName: "addPageFailed"
        anchors.centerIn: parent
        visible: add.loadFailed
        spacing: 12
        KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF224; size: 108
                  color: Theme.tokens.colors.icon07 }
        Text { text: Tr.wpiFailedToLoad; font { family: Theme.controls.fontFamily; pixelSize: 14 }
               color: Theme.tokens.colors.text03 }
    }
    Column {
        anchors.centerIn: parent
        visible: !add.loadFailed && !page.hasApp
        spacing: 8
        LoadingIndicator2 { anchors.horizontalCenter: parent.horizontalCenter; size: 36 }
        Text { text: Tr.wpiLoading; font { family: Theme.controls.fontFamily; pixelSize: 14 }
               color: Theme.tokens.colors.text03 }
    }
    Flickable {
        id: scroll
        visible: !add.loadFailed && page.hasApp
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: bottom.top }
        contentHeight: body.height + 24
        clip: true
        AppAddPageBody {
            id: body
            x: 16
            width: parent.width - 32
            model: add
            page: page
        }
    }
    RobotBottomBar {
        id: bottom
        visible: scroll.visible
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        action.objectName: "addAuthorize"
        action.label: add.added ? Tr.wpiAdded : Tr.wpiAuthorizeAdd
        action.enabled: !add.added
        action.pressHandler: () => add.join()
        onCancelled: DialogHost.popRoute(page, false)
    }
}
