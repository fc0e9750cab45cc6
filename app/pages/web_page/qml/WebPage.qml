// An ordinary web page inside the application: back or close, its title and the more-actions sheet over the
// browser, which a Loader brings in only when the page opens so the engine loads with the first page shown.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPage

Rectangle {
    id: page
    objectName: "webPage"
    // Outside a route (tests, galleries) the page is given its address and title directly.
    property string webUrl
    property var pageTitle: undefined
    readonly property alias model: model
    readonly property var browser: browserLoader.item
    readonly property bool failed: !model.canLoad || !model.browserAvailable() || (browser !== null && browser.failed)
    property bool sheetOpen: false
    implicitWidth: 390
    implicitHeight: 760
    color: Theme.tokens.colors.background01
    signal closed()
    signal pageLoaded()

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        if (routePage()) DialogHost.popRoute(page)
        else page.closed()
    }
    function leadingPressed() {
        if (model.leadingButton === "back" && browser) browser.goBack()
        else page.close()
    }
    function reload() {
        page.sheetOpen = false
        if (browser) browser.reload()
    }
    function copyLink() {
        page.sheetOpen = false
        model.copyLink()
    }

    WebPageModel {
        id: model
        loadProgress: page.browser ? page.browser.loadProgress : 0
    }
    Component.onCompleted: {
        const p = routePage()
        if (p) {
            model.setRouteParameters(p.parameters)
        } else {
            model.webUrl = page.webUrl
            model.setPageTitle(page.pageTitle)
        }
        if (model.canLoad && model.browserAvailable()) browserLoader.active = true
    }

    Rectangle {
        id: bar
        objectName: "webPageAppBar"
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppIconButton {
            id: leading
            objectName: "webPageLeading"
            readonly property string kind: model.leadingButton
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: kind === "back" ? 0xF104 : Theme.controls.closeGlyph.codePointAt(0)
            iconSize: 24
            tapHandler: function() { page.leadingPressed() }
        }
        Text {
            objectName: "appBarTitle"
            anchors { left: leading.right; leftMargin: 8; right: actions.left; rightMargin: 8
                      verticalCenter: parent.verticalCenter }
            text: model.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        AppBarActions {
            id: actions
            anchors { right: parent.right; rightMargin: Theme.controls.appBarActionsPaddingRight
                      verticalCenter: parent.verticalCenter }
            actions: [
                AppBarAction { glyph: 0xF182; tapHandler: function() { page.sheetOpen = true } }
            ]
        }
    }
    Rectangle {
        objectName: "webPageProgress"
        anchors { top: bar.bottom; left: parent.left }
        z: 1
        height: 2
        width: parent.width * model.loadProgress / 100
        visible: browserLoader.active && model.loadProgress > 0 && model.loadProgress < 100
        color: Theme.tokens.colors.primary01
    }
    Loader {
        id: browserLoader
        objectName: "webPageBrowserLoader"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: false
        visible: !page.failed
        source: Qt.resolvedUrl("WebPageBrowser.qml")
        onLoaded: item.url = model.webUrl
        Connections {
            target: browserLoader.item
            function onFinished() { page.pageLoaded() }
            // The engine's history flag announces no change of its own: read it whenever the page moves.
            function onUrlChanged() { model.canGoBack = browserLoader.item.canGoBack }
            function onLoadingChanged() { model.canGoBack = browserLoader.item.canGoBack }
            function onTitleChanged() { model.canGoBack = browserLoader.item.canGoBack }
        }
    }
    Column {
        objectName: "webPageFailed"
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

    // The more-actions sheet: reload, copy the link the page was opened with.
    Rectangle {
        objectName: "webPageSheetBarrier"
        anchors.fill: parent
        z: 2
        visible: page.sheetOpen
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea { anchors.fill: parent; onClicked: page.sheetOpen = false }
        Rectangle {
            objectName: "webPageSheet"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: actionsRow.height + 48 + 16
            radius: 16
            color: Theme.tokens.colors.background02
            MouseArea { anchors.fill: parent }
            Row {
                id: actionsRow
                anchors { left: parent.left; top: parent.top; leftMargin: 16; topMargin: 24 }
                spacing: 8
                ShareTargetTile {
                    objectName: "webPageReload"
                    label: Tr.reload
                    glyph: 0xF210
                    onTapped: page.reload()
                }
                ShareTargetTile {
                    objectName: "webPageCopyLink"
                    label: Tr.copyLink
                    glyph: 0xF187
                    onTapped: page.copyLink()
                }
            }
        }
    }
}
