import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.ReportTest

Item {
    id: root
    width: 900
    height: 800

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
    RouterView { id: routes; anchors.fill: parent; host: ReportTest.routerHost }

    readonly property var circlePost: ({ post_id: "p1", channel_id: "ch1", community_id: "c1", title: "Sunset",
                                        author: { user_id: "7", nickname: "Seven" }, content: "" })

    Component {
        id: menuComponent
        AppContextMenu {
            id: menu
            x: 300; y: 80
            width: 32; height: 32
            menuWidth: 220
            property PostMenu post: PostMenu { link: "https://k.example/p/1" }
            function build(entries) {
                return entries.map(e => {
                    if (e.isDivider) return { isDivider: true }
                    const item = { label: e.label, icon: e.icon, dangerous: !!e.dangerous, key: e.key }
                    if (e.children) item.children = build(e.children).map((c, i) => Object.assign(c,
                        { onTap: () => menu.post.run("heatTime", e.children[i].seconds) }))
                    else item.onTap = () => menu.post.run(e.key, 0)
                    return item
                })
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "Share"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            ReportTest.script("")
            ReportTest.setSendResult(true)
        }
        function cleanup() {
            for (const name of ["sharedWidget", "reportForm"]) {
                const page = findChild(routes, name)
                if (page) DialogHost.popRoute(page)
            }
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(ReportTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, name)
        }
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        function topPage() {
            return findChild(routes, "page_" + ReportTest.topPageKey())
        }
        function openShare(postId, channelId) {
            DialogHost.showDialogRoute({
                childSource: "qrc:/qt-project.org/imports/Korvella/Components/SharedWidgetView.qml",
                childProperties: { channelId: channelId || "ch1", sharedLink: "https://k.example/p/1?a=b c", title: "Share Circle",
                                   postId: postId } })
            tryVerify(() => findChild(routes, "sharedWidget") !== null, 10000)
            return findChild(routes, "sharedWidget")
        }

        function test_a_theDesktopShareSheet() {
            const sheet = openShare("")
            const row = findChild(sheet, "shareCommonRow")
            const titles = []
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].label !== undefined) titles.push(row.children[i].label)
            compare(titles, ["Copy Link", "Channel", "Friend", "Telegram"])
            verify(findChild(sheet, "shareNonPublicWarning").visible, "an unknown community counts as non-public")

            mouseClick(findChild(sheet, "shareTarget_3"))
            tryVerify(() => ReportTest.launched().length > 0, 10000)
            compare(ReportTest.launched().slice(-1)[0],
                    "https://t.me/share/url?url=https%3A%2F%2Fk.example%2Fp%2F1%3Fa%3Db%20c")
            mouseClick(findChild(sheet, "shareTarget_0"))
            compare(ReportTest.clipboard(), "https://k.example/p/1?a=b c")
            mouseClick(findChild(sheet, "shareTarget_1"))
            tryVerify(() => ReportTest.sends().length > 0, 10000)
            tryCompare(Toast.current ? findChild(Toast.current, "toastText") : { text: "" }, "text", "Link sent", 10000)
            compare(ReportTest.reposts().length, 0, "no post id: no repost event")
        }

        function test_b_theDesktopPostMenu() {
            const menu = createTemporaryObject(menuComponent, root)
            menu.post.usePermissions(ReportTest.managerBits())
            menu.post.post = root.circlePost
            const entries = menu.post.entries()
            const labels = entries.filter(e => !e.isDivider).map(e => e.label)
            compare(labels, ["Copy Link", "Share to Friend", "Share to Channel", "Favorite", "Increase heat", "Visibility", "Delete", "Report"])
            const heat = entries.find(e => e.key === "heat")
            compare(heat.children.map(c => c.seconds), [7200, 21600, 43200, 86400, 172800])
            verify(entries.find(e => e.label === "Delete").dangerous)
            menu.items = menu.build(entries)
            menu.toggle(true)
            tryVerify(() => findChild(UiHost.layer.popupLayer, "menuOverlay") !== null, 10000)
            waitForRendering(root)
            const hot = Object.assign({}, root.circlePost, { recommend_at: 4102444800 })  // 2100
            menu.post.post = hot
            compare(menu.post.entries().find(e => e.label === "Cancel heat").children, undefined)
            menu.post.post = root.circlePost
            save(root.Window.window.contentItem, "desktop_post_menu.png")
            menu.post.run("heatTime", 86400)
            tryVerify(() => ReportTest.requests("/v1/circle/post/ch1/p1").length > 0, 10000)
            compare(ReportTest.requests("/v1/circle/post/ch1/p1").slice(-1)[0],
                    'PATCH /v1/circle/post/ch1/p1 {"recommend_at":86400}')
            tryVerify(() => toastText() === "Setting successful", 10000)
            menu.close()

            const before = ReportTest.reports().length
            menu.post.run("7", 0)  // report
            tryVerify(() => findChild(routes, "reportForm") !== null, 10000)
            const page = findChild(routes, "reportForm")
            compare(page.form.title, "Report Post")
            tryVerify(() => page.form.reasonsState === "ready", 10000)
            mouseClick(findChild(page, "reportReason_1"))
            mouseClick(findChild(page, "reportButton"))
            tryVerify(() => ReportTest.reports().length === before + 1, 10000)
            const body = JSON.parse(ReportTest.reports().slice(-1)[0])
            compare(body.target_type, 4)
            compare(body.target_id, "p1")
            compare(body.target_user_id, "7")
            compare(body.community_id, "c1")
            compare(body.channel_id, "ch1")
        }
            function test_c_postActionsStopBeforeTheServiceOrToastItsAnswer() {
            const menu = createTemporaryObject(menuComponent, root)
            const question = { thread_id: "q9", channel_id: "qch", community_id: "c1", title: "Why?", display: 1,
                               author: { user_id: "7", nickname: "Seven" } }
            menu.post.isQuestion = true
            menu.post.usePermissions(ReportTest.questionManagerBits())
            menu.post.post = question
            compare(menu.post.entries().filter(e => !e.isDivider).map(e => e.label),
                    ["Copy Link", "Share to Friend", "Share to Channel", "Favorite", "Visibility", "Set as Featured", "Delete", "Report"])
            // Not visible to everyone: the pin and the feature are refused before any request.
            const asked = ReportTest.requests("/v1/question/qch").length
            for (const action of ["0", "3"]) {
                const before = Toast.current
                menu.post.run(action, 0)
                tryVerify(() => Toast.current !== before
                          && toastText() === "Operation failed. Please set the visibility first before proceeding.", 10000)
            }
            compare(ReportTest.requests("/v1/question/qch").length, asked, "no request")

            // Visible to everyone: the one pin request, then its toast.
            menu.post.post = Object.assign({}, question, { display: 0 })
            menu.post.run("0", 0)
            tryVerify(() => toastText() === "Top successfully", 10000)
            compare(ReportTest.requests("/v1/question/qch").slice(-1)[0],
                    'PATCH /v1/question/qch/threads/top {"thread_id":"q9"}')
            menu.post.run("3", 0)
            tryVerify(() => toastText() === "Featured successfully", 10000)
            compare(ReportTest.requests("/v1/question/qch").slice(-1)[0],
                    'PATCH /v1/question/qch/threads/recommend {"recommend":true,"thread_id":"q9"}')

            // A circle post at the limit: the service's message, then the limit's own warning.
            menu.post.isQuestion = false
            menu.post.usePermissions(ReportTest.managerBits())
            menu.post.post = root.circlePost
            ReportTest.refuse("CircleApi.postTop", 1001, "too many")
            menu.post.run("0", 0)
            tryVerify(() => toastText() === "The maximum number of toppings has been reached", 10000)
            compare(ReportTest.refusals().slice(-1)[0], "too many")
            ReportTest.script("")

            // Delete asks first; OK deletes and tells.
            menu.post.run("6", 0)
            tryVerify(() => topPage() && findChild(topPage(), "dialogOkButton") !== null, 10000)
            const asking = ReportTest.requests("/v1/circle/post/ch1/p1").length
            mouseClick(findChild(topPage(), "dialogOkButton"))
            tryVerify(() => toastText() === "Delete successfully.", 10000)
            compare(ReportTest.requests("/v1/circle/post/ch1/p1").slice(asking), ["DELETE /v1/circle/post/ch1/p1 "])
        }
            function test_c2_theVisibilityAndHeatChoosersSendTheirChoice() {
            const menu = createTemporaryObject(menuComponent, root)
            menu.post.isQuestion = true
            menu.post.usePermissions(ReportTest.questionManagerBits())
            menu.post.post = { thread_id: "q8", channel_id: "qch", community_id: "c1", title: "Who?", display: 0,
                               author: { user_id: "7", nickname: "Seven" } }
            // "Visibility": the chooser over the current scope; "only me" goes as visible to the managers (2).
            menu.post.run("2", 0)
            tryVerify(() => topPage() && findChild(topPage(), "postVisible_onlyMe") !== null, 10000)
            waitForRendering(topPage())
            save(root, "post_visibility_sheet.png")
            const asked = ReportTest.requests("/v1/question/qch").length
            mouseClick(findChild(topPage(), "postVisible_onlyMe"))
            tryVerify(() => toastText() === "Setting successful", 10000)
            const sent = ReportTest.requests("/v1/question/qch").slice(asked)
            compare(sent.length, 1)
            verify(sent[0].indexOf('"display":2') > 0, sent[0])

            // A circle post that is not hot: the durations in a sheet; the first sends two hours of heat.
            menu.post.isQuestion = false
            menu.post.usePermissions(ReportTest.managerBits())
            menu.post.post = root.circlePost
            const before = ReportTest.requests("/v1/circle/post/ch1").length
            menu.post.run("4", 0)
            tryVerify(() => topPage() && findChild(topPage(), "actionRow_0") !== null, 10000)
            mouseClick(findChild(topPage(), "actionRow_0"))
            tryVerify(() => ReportTest.requests("/v1/circle/post/ch1").length > before, 10000)
            tryVerify(() => toastText() === "Setting successful", 10000)
        }
            function test_d_aSendOfAPostReportsTheRepostOfItsTarget() {
            ReportTest.putCommunity("c2", 0, "Sunset Club")
            ReportTest.putCircleChannel("ch2", "c2")
            tryVerify(() => ReportTest.hasCommunity("c2") && ReportTest.hasChannel("ch2"), 10000)
            const sheet = openShare("p2", "ch2")
            compare(sheet.widget.communityName, "Sunset Club")
            verify(findChild(sheet, "shareNonPublicWarning").visible, "flags without 0x10: not public")
            waitForRendering(sheet)
            save(root, "share_dialog.png")
            const before = ReportTest.reposts().length
            mouseClick(findChild(sheet, "shareTarget_1"))
            tryVerify(() => ReportTest.reposts().length === before + 1, 10000)
            compare(ReportTest.reposts().slice(-1)[0], "ch2/p2/channel")
            tryVerify(() => toastText() === "Link sent", 10000)
            mouseClick(findChild(sheet, "shareTarget_3"))
            compare(ReportTest.reposts().slice(-1)[0], "ch2/p2/telegram")
            // A send that reached nobody tells and reports nothing.
            ReportTest.setSendResult(false)
            const sent = ReportTest.sends().length
            mouseClick(findChild(sheet, "shareTarget_1"))
            tryVerify(() => ReportTest.sends().length === sent + 1, 10000)
            wait(50)
            compare(ReportTest.reposts().length, before + 2)
        }
    }
}
