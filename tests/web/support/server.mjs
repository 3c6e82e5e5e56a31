// The page of this run on a static web space of its own (tools/web/server.mjs).
import { servePage } from '../../../tools/web/server.mjs';
import { pagePath } from './page.mjs';

export function serveThePage() {
  return servePage(pagePath());
}
