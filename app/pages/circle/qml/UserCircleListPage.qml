// One user's posts in one circle, titled with the user's live name + "'s posts": a page in a mobile browser,
// otherwise the route's dialog. A failed first load offers a reload; none at all says so.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: page
    objectName: "userCircleListPage"
    readonly property alias list: posts
    property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    color: colors.background02
    implicitWidth: mobile ? 390 : 820
    implicitHeight: mobile ? 720 : 652
    radius: mobile ? 0 : 12

    UserCircleListModel {
        id: posts
        width: Math.max(0, page.width - 32)
        mobileBrowser: page.mobile
    }
    Component.onCompleted: {
        posts.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppIconButton {
            id: back
            objectName: "userCircleListBack"
            visible: page.mobile
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            glyph: 0xF104
            iconSize: 24
            tapHandler: () => DialogHost.popRoute(page)
        }
        RealtimeNickname {
            objectName: "userCircleListTitle"
            anchors { left: page.mobile ? back.right : parent.left; leftMargin: page.mobile ? 4 : 24
                      right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            userId: posts.userId
            showUserInfoOnTap: false
            colorByRole: false
            nameTransform: (name) => Tr.circleUserPosts(name)
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
        }
    }
    Item {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        BadConnectionWidget {
            objectName: "userCircleListFailed"
            anchors.centerIn: parent
            visible: posts.view === "failed"
            reload: () => posts.reload()
        }
        CircleLoadingGrid {
            objectName: "userCircleListLoading"
            visible: posts.view === "loading"
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 12 }
            columns: posts.columns
            spacing: posts.spacing
            mobileBrowser: page.mobile
        }
        EmptyWidget {
            objectName: "userCircleListEmpty"
            anchors.fill: parent
            visible: posts.view === "empty"
            size: "large"
            text: Tr.circleUserNoPosts
        }
        CirclePostGrid {
            objectName: "userCircleListGrid"
            anchors.fill: parent
            visible: posts.view === "ready"
            topPadding: 12
            bottomPadding: 12
            list: posts
        }
    }
}
