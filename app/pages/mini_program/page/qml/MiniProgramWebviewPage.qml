// A mini program as a page of the phone layout: its header (back when the mini program asks for it, the title,
// close), the browser that a Loader brings in only when the page opens, and, inside a sheet, a drag indicator
// drawn over the top. The page follows how much of its sheet is visible and tells the mini program.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.MiniProgram

Rectangle {
    id: page
    objectName: "miniProgramWebviewPage"
    // Outside a route (tests, galleries) the page is given its address and title directly.
    property string webUrl
    property string pageTitle
    property string botId
    readonly property alias model: model
    readonly property var browser: browserLoader.item
    readonly property bool failed: !model.canLoad || !browserAvailable || (browser !== null && browser.failed)
    readonly property bool browserAvailable: model.browserAvailable()
    readonly property bool inSheet: model.mode !== "fullscreen"
    readonly property bool darkTheme: Theme.dark
    implicitWidth: 390
    implicitHeight: 760
    color: Theme.tokens.colors.background01
    focus: true
    signal closed()
    signal pageLoaded()

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        model.dispose()
        if (routePage()) DialogHost.popRoute(page)
        else page.closed()
    }
    function back() { model.back(browser !== null && browser.canGoBack) }
    function reportMetrics() { model.setMetrics(page, page.darkTheme) }

    MiniProgramPageModel {
        id: model
        pageUrl: page.browser ? page.browser.url.toString() : ""
        onCloseRequested: page.close()
    }
    Component.onCompleted: {
        const p = routePage()
        if (p) model.setRouteParameters(p.parameters)
        else model.open(page.webUrl, page.pageTitle, page.botId)
        reportMetrics()
        // The sheet the route put the page in: the page follows its visible part.
        model.followSheet(page, "sheetSurface")
        if (model.canLoad && page.browserAvailable) browserLoader.active = true
    }
    Component.onDestruction: model.dispose()
    onHeightChanged: reportMetrics()
    onDarkThemeChanged: reportMetrics()
    Keys.onBackPressed: page.back()

    Rectangle {
        id: bar
        objectName: "miniProgramHeader"
        width: parent.width
        height: 44
        color: model.hasHeaderColor ? model.headerColor : Theme.controls.appBarBackground
        readonly property color ink: model.hasHeaderColor
            ? (model.headerDark ? "#ffffff" : "#1f2329") : Theme.tokens.colors.text01
        AppIconButton {
            id: leading
            objectName: "miniProgramBack"
            visible: model.backButtonVisible
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF104
            iconSize: 24
            iconColor: bar.ink
            backgroundColor: "transparent"
            tapHandler: function() { page.back() }
        }
        Text {
            objectName: "miniProgramTitle"
            anchors { left: parent.left; leftMargin: 52; right: parent.right; rightMargin: 52
                      verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            // A blank title follows the bot's name as it changes.
            text: model.title.length > 0 || model.botId.length === 0 ? model.title : botName.name
            LiveNickname {
                id: botName
                userId: model.botId
                fallbackName: model.title
            }
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: bar.ink
        }
        AppIconButton {
            objectName: "miniProgramClose"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: Theme.controls.closeGlyph.codePointAt(0)
            iconSize: 24
            iconColor: bar.ink
            backgroundColor: "transparent"
            tapHandler: function() { page.close() }
        }
    }
    Loader {
        id: browserLoader
        objectName: "miniProgramBrowserLoader"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: false
        visible: !page.failed
        source: Qt.resolvedUrl("MiniProgramBrowser.qml")
        onLoaded: item.start(model)
        Connections {
            target: browserLoader.item
            function onFinished() {
                model.pageLoaded()
                page.pageLoaded()
            }
        }
    }
    Column {
        objectName: "miniProgramFailed"
        visible: page.failed
        anchors.centerIn: browserLoader
        spacing: 12
        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF135
            size: 48
            color: Theme.tokens.colors.text03
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.routerErrorTitle
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
    }
    // Over the page, taking no input: the sheet is dragged from anywhere on it.
    DragIndicator {
        objectName: "miniProgramDragIndicator"
        visible: page.inSheet
        enabled: false
        z: 2
        anchors { top: parent.top; topMargin: 2; horizontalCenter: parent.horizontalCenter }
    }
}
